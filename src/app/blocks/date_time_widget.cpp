/*
 * Edits the date and time meant for the register, with tick boxes for which of them to set, and
 * shows the service date. Load() and Store() exchange all of this with the referenced block. While
 * cb_timer is ticked, a one-second timer keeps the time field on the PC clock.
 */
#include "app/blocks/date_time_widget.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QTimer>

#include "app/blocks/block_texts.h"
#include "app/blocks/widget_helpers.h"
#include "app/qt_text.h"

namespace k720::app {

namespace {
const QString kDateForm = QStringLiteral("dd.MM.yyyy");
// Case matters: MM is the month, mm the minutes. The same forms serve for display, parsing and
// storing, so a changed form no longer reads values stored in the old one.
const QString kTimeForm = QStringLiteral("HH:mm:ss");
}  // namespace

DateTimeWidget::DateTimeWidget(settings::DateTimeBlock& block, QWidget* parent)
    : BlockFrame("gre_dattim", "cb_dattim", "gr_dattim", Q(btxt::kDatTim), parent), block_(block) {
  using namespace blocks;
  QWidget* in = inner();
  DateTimePicker1 = new QDateEdit(QDate::currentDate(), in);
  DateTimePicker1->setObjectName("DateTimePicker1");
  DateTimePicker1->setDisplayFormat(kDateForm);
  DateTimePicker1->setToolTip(Q(btxt::kDateHint));
  DateTimePicker3 = new QTimeEdit(QTime::currentTime(), in);
  DateTimePicker3->setObjectName("DateTimePicker3");
  DateTimePicker3->setDisplayFormat(kTimeForm);
  DateTimePicker3->setToolTip(Q(btxt::kTimeHint));
  cb_dateset = Check("cb_dateset", btxt::kDateSet, btxt::kDateSetHint, in);
  cb_timeset = Check("cb_timeset", nullptr, btxt::kTimeSetHint, in);
  cb_timer = Check("cb_timer", nullptr, btxt::kTimerHint, in);
  SrvDate = Edit("SrvDate", nullptr, in);
  SrvDate->setReadOnly(true);
  // The user can't edit this field; Load() fills it and Store() hands the same text back.
  SrvDate->setEnabled(false);

  auto* g = new QGridLayout(in);
  g->addWidget(DateTimePicker1, 0, 0);
  g->addWidget(cb_dateset, 0, 1);
  g->addWidget(DateTimePicker3, 1, 0);
  g->addWidget(cb_timeset, 1, 1);
  g->addWidget(cb_timer, 1, 2);
  g->addWidget(Label(btxt::kSrvDate, in), 2, 0, 1, 3);
  g->addWidget(SrvDate, 3, 0);
  g->setColumnStretch(3, 1);

  // The timer runs only while the box is ticked, selected block or not.
  timer = new QTimer(this);
  timer->setInterval(1000);
  connect(timer, &QTimer::timeout, this,
          [this] { DateTimePicker3->setTime(QTime::currentTime()); });
  connect(cb_timer, &QCheckBox::toggled, this, [this](bool on) {
    if (on) {
      // Sets the time at once, as the first tick comes a second later. Each tick overwrites a time
      // typed by hand.
      DateTimePicker3->setTime(QTime::currentTime());
      timer->start();
    } else {
      timer->stop();
    }
  });
}

void DateTimeWidget::Load() {
  const settings::DateTimeRecord& r = block_.dattime;
  QDate d = QDate::fromString(QString::fromStdString(r.datestr), kDateForm);
  // An empty or malformed string leaves the picker at its previous date, and the time below is
  // treated alike.
  if (d.isValid()) DateTimePicker1->setDate(d);
  QTime t = QTime::fromString(QString::fromStdString(r.timestr), kTimeForm);
  if (t.isValid()) DateTimePicker3->setTime(t);
  SrvDate->setText(FromCp(r.Srvdate));
  cb_dateset->setChecked(block_.cb_dateset);
  cb_timeset->setChecked(block_.cb_timeset);
  // Ticking the box here replaces the time just loaded with the PC's. If it was ticked already, no
  // signal comes and the loaded time stays until the next tick.
  cb_timer->setChecked(block_.cb_timer);
}

void DateTimeWidget::Store() {
  settings::DateTimeRecord& r = block_.dattime;
  r.datestr = DateTimePicker1->date().toString(kDateForm).toStdString();
  // With the timer running, this is the PC time of the last tick.
  r.timestr = DateTimePicker3->time().toString(kTimeForm).toStdString();
  r.Srvdate = ToCp(SrvDate->text());
  block_.cb_dateset = cb_dateset->isChecked();
  block_.cb_timeset = cb_timeset->isChecked();
  block_.cb_timer = cb_timer->isChecked();
}

}  // namespace k720::app
