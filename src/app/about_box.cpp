/*
 * Builds the About dialog once with placeholder texts and five stacked, hidden pictures, then
 * fills it for a given model. Present creates the box, looks up the model type, lets Prepare set
 * the texts and the one visible picture, and shows it. The maker's line acts as a link through an
 * event filter that restyles it on hover and opens the address on a click.
 */
#include "app/about_box.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/app_platform.h"
#include "app/app_texts.h"
#include "app/modal_box.h"
#include "app/model_icons.h"
#include "app/qt_text.h"
#include "base/feedback.h"
#include "link/models.h"
#include "settings/model_choice.h"

namespace k720::app {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName("AboutBox");
  setWindowTitle(Q(txt::kAboutCaption));
  setFixedSize(364, 212);
  model_ = new QLabel(this);
  model_->setObjectName("lb_aboutmodel");
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::Monospace);
  mono.setBold(true);
  model_->setFont(mono);
  auto* subtitle = new QLabel(Q(txt::kAboutSubtitle), this);
  subtitle->setObjectName("lb_aboutsubtitle");
  version_ = new QLabel(Q(txt::kAboutVersionDesign), this);
  version_->setObjectName("lb_aboutversion");
  auto* year = new QLabel(Q(txt::kAboutYear), this);
  year->setObjectName("lb_aboutyear");
  maker_ = new QLabel(this);
  maker_->setObjectName("lb_aboutmaker");
  maker_->setCursor(Qt::PointingHandCursor);
  maker_->installEventFilter(this);
  Maker(false);

  auto* text = new QVBoxLayout;
  text->addWidget(model_);
  text->addWidget(subtitle);
  text->addWidget(version_);
  text->addWidget(year);
  text->addStretch(1);
  text->addWidget(maker_);
  auto* lay = new QGridLayout(this);
  for (int i = 0; i < 5; ++i) {
    pictures_[i] = new QLabel(this);
    pictures_[i]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
    // Pictures are numbered from 1 while the array starts at 0, hence i + 1 here and in Prepare.
    pictures_[i]->setPixmap(FamilyPixmap(i + 1, 120));
    pictures_[i]->hide();
    lay->addWidget(pictures_[i], 0, 0, Qt::AlignCenter);
  }
  // Hidden pictures take no room in the layout; the minimum width keeps the text column in place
  // when none is shown.
  lay->setColumnMinimumWidth(0, 130);
  lay->addLayout(text, 0, 1);
}

QString AboutBox::Prepare(const QString& model_caption, int type, const QString& title,
                          const QString& version) {
  model_->setText(model_caption);
  picture_ = settings::FamilyPicture(type);
  // All five share one grid cell, so at most one may be visible: picture 3 shows index 2, and 0
  // hides them all.
  for (int i = 0; i < 5; ++i) pictures_[i]->setVisible(i + 1 == picture_);
  version_->setText(Q(txt::kAboutVersion) + version);
  QString caption = title + Q(txt::kAboutV) + version;
  setWindowTitle(caption);
  return caption;
}

void AboutBox::Maker(bool hover) {
  QFont f = maker_->font();
  f.setUnderline(hover);
  maker_->setFont(f);
  QPalette pal = maker_->palette();
  pal.setColor(QPalette::WindowText, hover ? Qt::blue : Qt::black);
  maker_->setPalette(pal);
  // Hovering swaps the text for the address itself, and leaving puts the maker's line back.
  maker_->setText(hover ? Q(txt::kMakerUrl) : Q(txt::kMakerLine));
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == maker_) {
    switch (event->type()) {
      case QEvent::Enter:
        Maker(true);
        break;
      case QEvent::Leave:
        Maker(false);
        break;
      case QEvent::MouseButtonRelease:
        AppPlatform::OpenUrl(Q(txt::kMakerUrl));
        // The release is consumed here, whichever button it was; enter and leave events still go
        // on to the base class.
        return true;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void AboutBox::Present(QWidget* parent, base::Feedback& feedback, const QString& model_caption,
                       const QString& selector_text, const QString& title, const QString& version) {
  auto* box = new AboutBox(parent);
  // Nobody keeps the pointer: the box deletes itself when closed, so it must not be touched after
  // exec.
  box->setAttribute(Qt::WA_DeleteOnClose);
  int type = link::MatchModel(ToCp(selector_text), true);
  feedback.msg_put(CpOf(txt::kAboutEcrType) + link::ModelTableName(type) + " " +
                   std::to_string(type));
  feedback.msg_put(ToCp(box->Prepare(model_caption, type, title, version)));
  box->setModal(true);
  // A scripted run must not block in exec's own event loop, so show returns at once with the box
  // still open.
  if (ModalBox::scripted())
    box->show();
  else
    box->exec();
}

}  // namespace k720::app
