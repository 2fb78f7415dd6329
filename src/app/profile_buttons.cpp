#include "app/profile_buttons.h"

#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include "app/goods_dialogs.h"
#include "app/goods_page.h"
#include "app/qt_text.h"
#include "app/receipt_page.h"
#include "app/settings_page.h"
#include "base/file_util.h"
#include "profiles/page_data.h"
#include "profiles/profile_store.h"
#include "profiles/profile_texts.h"
#include "settings/ecr_info.h"

namespace k720 {

namespace {

QString QP(ProfileText id) {
  return Q(Cp1251ToUtf8(ProfileString(id)).c_str());
}

SettingsPageData FromSheet(SettingsSheet& s) {
  return {s.pwd.pwd,
          s.dattim.dattime,
          s.payments.payments,
          s.surdisc.discsurch,
          s.cashiers.cashiersN,
          s.departments.departm_rec,
          s.tax.vat};
}

void ToSheet(const SettingsPageData& d, SettingsSheet& s) {
  s.pwd.pwd = d.pwd;
  s.dattim.dattime = d.dattime;
  s.payments.payments = d.payments;
  s.surdisc.discsurch = d.discsurch;
  s.cashiers.cashiersN = d.cashiersN;
  s.departments.departm_rec = d.departm_rec;
  s.tax.vat = d.vat;
}

ReceiptPageData FromSheet(ReceiptSheet& s) {
  return {s.header.rcpthead, s.bottom.rcptbottom, s.rcptother};
}

void ToSheet(const ReceiptPageData& d, ReceiptSheet& s) {
  s.header.rcpthead = d.rcpthead;
  s.bottom.rcptbottom = d.rcptbottom;
  s.rcptother = d.rcptother;
}

}  // namespace

ProfileButtons::ProfileButtons(Pages pages, Feedback& feedback, QObject* parent)
    : QObject(parent), pages_(std::move(pages)), fb_(feedback) {
  for (ProfilePage p : kAllPages) {
    const QString letter(QChar(PageLetter(p)));
    if (auto* b = pages_.window->findChild<QPushButton*>("bt_savepg" + letter))
      connect(b, &QPushButton::clicked, this, [this, p] { Save(p); });
    if (auto* b = pages_.window->findChild<QPushButton*>("bt_loadpg" + letter))
      connect(b, &QPushButton::clicked, this, [this, p] { Load(p); });
  }
  if (auto* b = pages_.window->findChild<QPushButton*>("bt_loadpgE"))
    b->setToolTip(QP(ProfileText::kHintLoadReceipt));
  if (auto* b = pages_.window->findChild<QPushButton*>("bt_savepgB"))
    b->setToolTip(QP(ProfileText::kHintSaveGoods));
  if (auto* b = pages_.window->findChild<QPushButton*>("bt_loadpgB"))
    b->setToolTip(QP(ProfileText::kHintLoadGoods));

  // The goods profile's pop-up menu, on the goods page's top bar.
  if (pages_.goods && pages_.goods->topBar()) {
    QWidget* bar = pages_.goods->topBar();
    menu_ = new QMenu(bar);
    menu_->setObjectName("mnDBProfile");
    QAction* save = menu_->addAction(QP(ProfileText::kMenuSaveGoods));
    save->setObjectName("mnDBProfileSave");
    QAction* load = menu_->addAction(QP(ProfileText::kMenuLoadGoods));
    load->setObjectName("mnDBProfileLoad");
    connect(save, &QAction::triggered, this, [this] { Save(ProfilePage::kB); });
    connect(load, &QAction::triggered, this, [this] { Load(ProfilePage::kB); });
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this,
            [this, bar](const QPoint& at) { menu_->popup(bar->mapToGlobal(at)); });
  }
}

ProfileButtons::~ProfileButtons() = default;

std::string ProfileButtons::Caption() const {
  return pages_.tabs ? ToCp(pages_.tabs->tabText(pages_.tabs->currentIndex())) : std::string();
}

std::optional<std::string> ProfileButtons::ChooseArchive() {
  GoodsDialogs* d = dialogs_;
  if (!d) {
    if (!own_dialogs_) own_dialogs_ = std::make_unique<GoodsDialogs>();
    d = own_dialogs_.get();
  }
  // "ZIP  files *.zip|*.zip" in the dialog's own form.
  const QString filter =
      QP(ProfileText::kOpenFilter).section('|', 0, 0).replace(" *.zip", " (*.zip)");
  std::optional<QString> chosen = d->OpenFileName(pages_.window, QP(ProfileText::kOpenTitle),
                                                  QString::fromStdString(CurrentDir()), {}, filter);
  if (!chosen) return std::nullopt;
  return chosen->toStdString();
}

void ProfileButtons::Save(ProfilePage page) {
  ProfileStore store(fb_);
  const std::string caption = Caption();
  ProfileIdentity id;
  if (pages_.view) id = {pages_.view->Text("Mbsernum"), pages_.view->Text("SerNum")};
  if (page == ProfilePage::kB) {
    GoodsPage* g = pages_.goods;
    store.SaveGoods(id,
                    {[g] {
                       if (g) g->Disconnect();
                     },
                     [g] {
                       if (g) g->Connect();
                     }},
                    caption);
    return;
  }
  std::string image, error;
  bool made = false;
  switch (page) {
    case ProfilePage::kA: {
      ECRinfo shown;
      for (int i = 0; i < ECRinfo::kFieldCount && pages_.view; ++i)
        shown.Field(i) = pages_.view->Text(ECRinfo::Control(i));
      made = MakePageFile(shown, image, error);
      break;
    }
    case ProfilePage::kC:
      made = pages_.status && MakePageFile(pages_.status(), image, error);
      break;
    case ProfilePage::kD:
      if (!pages_.settings) return;
      pages_.settings->StoreAll();
      made = MakePageFile(FromSheet(pages_.settings->sheet()), image, error);
      break;
    case ProfilePage::kE:
      if (!pages_.receipt) return;
      pages_.receipt->StoreAll();
      made = MakePageFile(FromSheet(pages_.receipt->sheet()), image, error);
      break;
    case ProfilePage::kB:
      break;
  }
  if (!made) {
    fb_.ShowerrWind(error + "; " + ProfileString(ProfileText::kNotSaved));
    return;
  }
  store.SavePages(id, {{page, image, caption}});
}

void ProfileButtons::Load(ProfilePage page) {
  const std::string caption = Caption();
  fb_.ClrStsAll();
  std::optional<std::string> archive = ChooseArchive();
  if (!archive) return;
  ProfileStore store(fb_);
  BlockView* v = pages_.view;
  switch (page) {
    case ProfilePage::kA: {
      ECRinfo data;
      for (int i = 0; i < ECRinfo::kFieldCount && v; ++i)
        data.Field(i) = v->Text(ECRinfo::Control(i));
      if (store.LoadPage(*archive, data, caption) == LoadStatus::kLoaded && v)
        for (int i = 0; i < ECRinfo::kFieldCount; ++i)
          v->SetText(ECRinfo::Control(i), data.Field(i));
      break;
    }
    case ProfilePage::kC: {
      infstatus data;
      if (store.LoadPage(*archive, data, caption) == LoadStatus::kLoaded && v)
        for (int i = 0; i < infstatus::kFieldCount; ++i) {
          if (infstatus::IsCheck(i))
            v->SetChecked(infstatus::Control(i), data.Field(i) == "1");
          else
            v->SetText(infstatus::Control(i), data.Field(i));
        }
      break;
    }
    case ProfilePage::kD: {
      if (!pages_.settings) return;
      pages_.settings->StoreAll();
      SettingsPageData data = FromSheet(pages_.settings->sheet());
      if (store.LoadPage(*archive, data, caption) != LoadStatus::kLoaded) return;
      ToSheet(data, pages_.settings->sheet());
      pages_.settings->LoadAll();
      pages_.settings->ProfileLoaded();
      break;
    }
    case ProfilePage::kE: {
      if (!pages_.receipt) return;
      pages_.receipt->StoreAll();
      ReceiptPageData data = FromSheet(pages_.receipt->sheet());
      if (store.LoadPage(*archive, data, caption) != LoadStatus::kLoaded) return;
      ToSheet(data, pages_.receipt->sheet());
      pages_.receipt->LoadAll();
      pages_.receipt->ProfileLoaded();
      break;
    }
    case ProfilePage::kB: {
      GoodsPage* g = pages_.goods;
      store.LoadGoods(*archive,
                      {[g] {
                         if (g) g->Disconnect();
                       },
                       [g] {
                         if (g) g->Connect();
                       }},
                      caption);
      break;
    }
  }
}

}  // namespace k720
