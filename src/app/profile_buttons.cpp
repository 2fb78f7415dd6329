/*
 * Connects the pages' save and load buttons, and a context menu on the goods page, to the profile
 * archives handled by ProfileStore. Saving gathers a page's data into a record, makes a file image
 * of it and gives that to the store. Loading asks for an archive, lets the store fill a record and
 * writes it back to the page only on kLoaded. Pages D and E go through their sheets, A and C
 * through named controls or the status source, while the goods page B is left to the store with
 * two callbacks.
 */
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

namespace k720::app {

namespace {

// The profile texts are cp1251, so they are converted to UTF-8 before Q makes a QString of them.
QString QP(profiles::ProfileText id) {
  return Q(base::Cp1251ToUtf8(profiles::ProfileString(id)).c_str());
}

// The list is positional: its order must stay that of SettingsPageData's members, and ToSheet has
// to copy back the same seven.
profiles::SettingsPageData FromSheet(settings::SettingsSheet& s) {
  return {s.pwd.pwd,
          s.dattim.dattime,
          s.payments.payments,
          s.surdisc.discsurch,
          s.cashiers.cashiersN,
          s.departments.departm_rec,
          s.tax.vat};
}

// Assigns only the parts a profile carries; anything else in the sheet is left as it is.
void ToSheet(const profiles::SettingsPageData& d, settings::SettingsSheet& s) {
  s.pwd.pwd = d.pwd;
  s.dattim.dattime = d.dattime;
  s.payments.payments = d.payments;
  s.surdisc.discsurch = d.discsurch;
  s.cashiers.cashiersN = d.cashiersN;
  s.departments.departm_rec = d.departm_rec;
  s.tax.vat = d.vat;
}

profiles::ReceiptPageData FromSheet(settings::ReceiptSheet& s) {
  return {s.header.rcpthead, s.bottom.rcptbottom, s.rcptother};
}

void ToSheet(const profiles::ReceiptPageData& d, settings::ReceiptSheet& s) {
  s.header.rcpthead = d.rcpthead;
  s.bottom.rcptbottom = d.rcptbottom;
  s.rcptother = d.rcptother;
}

}  // namespace

ProfileButtons::ProfileButtons(Pages pages, base::Feedback& feedback, QObject* parent)
    : QObject(parent), pages_(std::move(pages)), fb_(feedback) {
  for (profiles::ProfilePage p : profiles::kAllPages) {
    const QString letter(QChar(profiles::PageLetter(p)));
    // The buttons are looked up by object name, so the pages must already be in the window when
    // this object is constructed. A button that is not found is passed over. The lambda copies p
    // because it runs long after the loop.
    if (auto* b = pages_.window->findChild<QPushButton*>("bt_savepg" + letter))
      connect(b, &QPushButton::clicked, this, [this, p] { Save(p); });
    if (auto* b = pages_.window->findChild<QPushButton*>("bt_loadpg" + letter))
      connect(b, &QPushButton::clicked, this, [this, p] { Load(p); });
  }
  // These three replace the general hints that PageButtons::Make gave the same buttons.
  if (auto* b = pages_.window->findChild<QPushButton*>("bt_loadpgE"))
    b->setToolTip(QP(profiles::ProfileText::kHintLoadReceipt));
  if (auto* b = pages_.window->findChild<QPushButton*>("bt_savepgB"))
    b->setToolTip(QP(profiles::ProfileText::kHintSaveGoods));
  if (auto* b = pages_.window->findChild<QPushButton*>("bt_loadpgB"))
    b->setToolTip(QP(profiles::ProfileText::kHintLoadGoods));

  // The goods profile's pop-up menu, on the goods page's top bar.
  if (pages_.goods && pages_.goods->topBar()) {
    QWidget* bar = pages_.goods->topBar();
    menu_ = new QMenu(bar);
    menu_->setObjectName("mnDBProfile");
    QAction* save = menu_->addAction(QP(profiles::ProfileText::kMenuSaveGoods));
    save->setObjectName("mnDBProfileSave");
    QAction* load = menu_->addAction(QP(profiles::ProfileText::kMenuLoadGoods));
    load->setObjectName("mnDBProfileLoad");
    connect(save, &QAction::triggered, this, [this] { Save(profiles::ProfilePage::kB); });
    connect(load, &QAction::triggered, this, [this] { Load(profiles::ProfilePage::kB); });
    // With this policy the bar emits customContextMenuRequested instead of handling the menu
    // itself. The position comes in the bar's coordinates, while popup needs global ones.
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this,
            [this, bar](const QPoint& at) { menu_->popup(bar->mapToGlobal(at)); });
  }
}

ProfileButtons::~ProfileButtons() = default;

// Gives the cp1251 text of the tab being shown, which is not looked up from the page being saved
// or loaded; without a tab widget it is empty.
std::string ProfileButtons::Caption() const {
  return pages_.tabs ? ToCp(pages_.tabs->tabText(pages_.tabs->currentIndex())) : std::string();
}

std::optional<std::string> ProfileButtons::ChooseArchive() {
  GoodsDialogs* d = dialogs_;
  // A dialogs object supplied from outside takes precedence. Otherwise one is created at the first
  // use and kept for later calls.
  if (!d) {
    if (!own_dialogs_) own_dialogs_ = std::make_unique<GoodsDialogs>();
    d = own_dialogs_.get();
  }
  // "ZIP  files *.zip|*.zip" in the dialog's own form.
  const QString filter =
      QP(profiles::ProfileText::kOpenFilter).section('|', 0, 0).replace(" *.zip", " (*.zip)");
  // The filter arrives here as "ZIP  files (*.zip)": the part before the bar, with the pattern in
  // the parentheses Qt expects. No choice ends in nullopt, which Load takes as a cancel.
  std::optional<QString> chosen =
      d->OpenFileName(pages_.window, QP(profiles::ProfileText::kOpenTitle),
                      QString::fromStdString(base::CurrentDir()), {}, filter);
  if (!chosen) return std::nullopt;
  return chosen->toStdString();
}

void ProfileButtons::Save(profiles::ProfilePage page) {
  profiles::ProfileStore store(fb_);
  const std::string caption = Caption();
  profiles::ProfileIdentity id;
  if (pages_.view) id = {pages_.view->Text("Mbsernum"), pages_.view->Text("SerNum")};
  // Goods do not become a page image here. The store gets the page's Disconnect and Connect as
  // callbacks, which do nothing when there is no goods page, and this branch returns before the
  // switch.
  if (page == profiles::ProfilePage::kB) {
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
    case profiles::ProfilePage::kA: {
      settings::ECRinfo shown;
      // Without a view the loop does not run, and the record is made from fields as they were
      // constructed.
      for (int i = 0; i < settings::ECRinfo::kFieldCount && pages_.view; ++i)
        shown.Field(i) = pages_.view->Text(settings::ECRinfo::Control(i));
      made = profiles::MakePageFile(shown, image, error);
      break;
    }
    case profiles::ProfilePage::kC:
      // Without a status source made stays false, and the save ends in the not-saved message
      // below.
      made = pages_.status && profiles::MakePageFile(pages_.status(), image, error);
      break;
    case profiles::ProfilePage::kD:
      if (!pages_.settings) return;
      // StoreAll comes before the sheet is read, so that the image is made from what the controls
      // hold now; page E follows the same order.
      pages_.settings->StoreAll();
      made = profiles::MakePageFile(FromSheet(pages_.settings->sheet()), image, error);
      break;
    case profiles::ProfilePage::kE:
      if (!pages_.receipt) return;
      pages_.receipt->StoreAll();
      made = profiles::MakePageFile(FromSheet(pages_.receipt->sheet()), image, error);
      break;
    case profiles::ProfilePage::kB:
      break;
  }
  if (!made) {
    fb_.ShowerrWind(error + "; " + profiles::ProfileString(profiles::ProfileText::kNotSaved));
    return;
  }
  // The list has a single element, so each click saves just its own page.
  store.SavePages(id, {{page, image, caption}});
}

void ProfileButtons::Load(profiles::ProfilePage page) {
  const std::string caption = Caption();
  // The status is cleared before the dialog opens, so it is gone even if the user then cancels.
  fb_.ClrStsAll();
  std::optional<std::string> archive = ChooseArchive();
  if (!archive) return;
  profiles::ProfileStore store(fb_);
  settings::BlockView* v = pages_.view;
  switch (page) {
    case profiles::ProfilePage::kA: {
      settings::ECRinfo data;
      // The record starts with what the page shows, so a field that LoadPage leaves alone is
      // written back unchanged. Page C starts from an empty-handed record instead, without reading
      // its controls.
      for (int i = 0; i < settings::ECRinfo::kFieldCount && v; ++i)
        data.Field(i) = v->Text(settings::ECRinfo::Control(i));
      if (store.LoadPage(*archive, data, caption) == profiles::LoadStatus::kLoaded && v)
        for (int i = 0; i < settings::ECRinfo::kFieldCount; ++i)
          v->SetText(settings::ECRinfo::Control(i), data.Field(i));
      break;
    }
    case profiles::ProfilePage::kC: {
      settings::infstatus data;
      if (store.LoadPage(*archive, data, caption) == profiles::LoadStatus::kLoaded && v)
        for (int i = 0; i < settings::infstatus::kFieldCount; ++i) {
          // A check box is set only by the exact text "1"; any other value, an empty one included,
          // unchecks it.
          if (settings::infstatus::IsCheck(i))
            v->SetChecked(settings::infstatus::Control(i), data.Field(i) == "1");
          else
            v->SetText(settings::infstatus::Control(i), data.Field(i));
        }
      break;
    }
    case profiles::ProfilePage::kD: {
      if (!pages_.settings) return;
      pages_.settings->StoreAll();
      profiles::SettingsPageData data = FromSheet(pages_.settings->sheet());
      // A load that fails leaves here before ToSheet, so neither the sheet nor the controls take
      // anything from the record.
      if (store.LoadPage(*archive, data, caption) != profiles::LoadStatus::kLoaded) return;
      ToSheet(data, pages_.settings->sheet());
      // LoadAll has to follow ToSheet to show the new values, and ProfileLoaded comes last, once
      // sheet and controls are both up to date.
      pages_.settings->LoadAll();
      pages_.settings->ProfileLoaded();
      break;
    }
    case profiles::ProfilePage::kE: {
      if (!pages_.receipt) return;
      // Same order as for page D: store the controls, copy the sheet, load into the copy, and
      // write back only on success.
      pages_.receipt->StoreAll();
      profiles::ReceiptPageData data = FromSheet(pages_.receipt->sheet());
      if (store.LoadPage(*archive, data, caption) != profiles::LoadStatus::kLoaded) return;
      ToSheet(data, pages_.receipt->sheet());
      pages_.receipt->LoadAll();
      pages_.receipt->ProfileLoaded();
      break;
    }
    case profiles::ProfilePage::kB: {
      GoodsPage* g = pages_.goods;
      // As in Save, the store receives the two callbacks and does the loading itself; its result
      // is not examined here.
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

}  // namespace k720::app
