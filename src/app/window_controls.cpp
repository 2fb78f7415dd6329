/*
 * Looks each control up by name at every call, so no widget pointer is kept between calls. Names
 * are converted as UTF-8, while the contents pass through FromCp and ToCp. The text and check
 * calls skip a name that is not found; ShowBlocked works on a fixed set of widgets and needs all
 * of them in the window.
 */
#include "app/window_controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "app/app_texts.h"
#include "app/qt_text.h"

namespace k720::app {

namespace {

// Sets both roles because a label draws its text with WindowText and a line edit with Text.
void SetTextColor(QWidget* w, const QColor& c) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, c);
  pal.setColor(QPalette::Text, c);
  w->setPalette(pal);
}

}  // namespace

// An edit wins over a label of the same name; Text searches in the same order, so it reads the
// control that was written here.
void WindowControls::SetText(const std::string& control, const std::string& text) {
  QString name = QString::fromStdString(control);
  if (auto* e = root_->findChild<QLineEdit*>(name))
    e->setText(FromCp(text));
  else if (auto* l = root_->findChild<QLabel*>(name))
    l->setText(FromCp(text));
}

// An unknown name gives an empty string, the same as an empty control.
std::string WindowControls::Text(const std::string& control) const {
  QString name = QString::fromStdString(control);
  if (auto* e = root_->findChild<QLineEdit*>(name)) return ToCp(e->text());
  if (auto* l = root_->findChild<QLabel*>(name)) return ToCp(l->text());
  return {};
}

void WindowControls::SetChecked(const std::string& control, bool on) {
  if (auto* c = root_->findChild<QCheckBox*>(QString::fromStdString(control))) c->setChecked(on);
}

bool WindowControls::Checked(const std::string& control) const {
  auto* c = root_->findChild<QCheckBox*>(QString::fromStdString(control));
  return c && c->isChecked();
}

void WindowControls::ShowBlocked(const settings::BlockedDisplay& d) {
  auto* blocked = root_->findChild<QLabel*>("lb_ecrblckd");
  struct Line {
    bool on;
    const char* flag;
    const char* edit;
    const char* label;
  };
  // With hours72 on and personalization off, L16 takes the red text of lb_72hours while L17 is
  // emptied and set back to black.
  for (const Line& l : {Line{d.hours72, "lb_72hours", "L16", "lb_L16"},
                        Line{d.personalization, "lb_personalization", "L17", "lb_L17"}}) {
    auto* flag = root_->findChild<QLabel*>(l.flag);
    auto* edit = root_->findChild<QLineEdit*>(l.edit);
    auto* label = root_->findChild<QLabel*>(l.label);
    flag->setVisible(l.on);
    if (l.on) {
      // The flag label is the source of both wording and tip, so changing its text changes the
      // edit too.
      edit->setText(flag->text());
      SetTextColor(edit, Qt::red);
      edit->setToolTip(flag->toolTip());
      edit->setStatusTip(flag->toolTip());
      if (d.side_labels) {
        label->setText(Q(txt::kBlocked));
        SetTextColor(label, Qt::red);
        label->show();
      }
    } else {
      edit->clear();
      SetTextColor(edit, Qt::black);
      edit->setToolTip(QString());
      edit->setStatusTip(QString());
      label->clear();
      SetTextColor(label, Qt::black);
    }
  }
  blocked->setVisible(d.hours72 || d.personalization);
}

}  // namespace k720::app
