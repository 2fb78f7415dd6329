/*
 * Lays out two groups of read-only controls, the current shift and the closed shifts, and fills
 * them on request. The constructor keeps no pointers to the fields, so their object names are the
 * handle by which they can be found later. Read() passes the caller's runner and view to
 * ReadStatus together with the block's own record, which status() then exposes.
 */
#include "app/status_block.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/app_texts.h"
#include "app/qt_text.h"
#include "settings/ecr_status.h"

namespace k720::app {

namespace {
// A null hint leaves the field without a tooltip. The name must match what a lookup by object name
// expects, so renaming it here alone would break that lookup.
QLineEdit* Edit(const char* name, const char* hint, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setReadOnly(true);
  if (hint) e->setToolTip(Q(hint));
  return e;
}
// The label starts hidden and stays so until something shows it; a hidden widget takes no room in
// its layout.
QLabel* Red(const char* name, const QString& text, const char* hint, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, Qt::red);
  l->setPalette(pal);
  if (hint) l->setToolTip(Q(hint));
  l->hide();
  return l;
}
}  // namespace

StatusBlock::StatusBlock(QWidget* parent)
    : BlockFrame("gre_status", "cb_status", "gr_status", Q(txt::kStatusBlock), parent),
      status_(std::make_unique<settings::infstatus>()) {
  auto* current = new QGroupBox(Q(txt::kCurrentShift), inner());
  current->setObjectName("gr_curshift");
  auto* g = new QGridLayout(current);
  g->addWidget(Edit("Shift_opn", txt::kShiftOpnHint, current), 0, 1, 1, 2);
  g->addWidget(new QLabel(Q(txt::kShiftNum), current), 1, 0);
  g->addWidget(Edit("ShiftNum", txt::kShiftNumHint, current), 1, 1, 1, 2);
  g->addWidget(new QLabel(Q(txt::kShiftStart), current), 2, 0);
  g->addWidget(Edit("strt_date", txt::kStrtDateHint, current), 2, 1);
  g->addWidget(Edit("strt_time", txt::kStrtTimeHint, current), 2, 2);
  g->addWidget(new QLabel(Q(txt::kShiftLength), current), 3, 0);
  g->addWidget(Edit("shftinterval", txt::kShiftLengthHint, current), 3, 1);
  auto* over = new QHBoxLayout;
  // The first entry spells out std::pair so that the second can be a plain braced list of the same
  // type. The boxes have no caption; their meaning is in the tooltip, made of the text, a comma
  // and kIfTicked.
  for (auto [name, text] :
       {std::pair{"cb_shift23", txt::kShift23}, {"cb_shift24", txt::kShift24}}) {
    auto* c = new QCheckBox(current);
    c->setObjectName(name);
    c->setToolTip(Q(text) + ", " + Q(txt::kIfTicked));
    over->addWidget(c);
  }
  g->addLayout(over, 3, 2);
  g->addWidget(new QLabel(Q(txt::kRcptSts), current), 4, 0);
  g->addWidget(Edit("rcpt_sts", txt::kRcptStsHint, current), 4, 1, 1, 2);
  g->addWidget(new QLabel(Q(txt::kLastClRcpt), current), 5, 0);
  g->addWidget(Edit("LastClRcpt", nullptr, current), 5, 1, 1, 2);
  g->addWidget(new QLabel(Q(txt::kCashrN), current), 6, 0);
  g->addWidget(Edit("CashrN", txt::kCashrNHint, current), 6, 1, 1, 2);

  auto* closed = new QGroupBox(Q(txt::kClosedShifts), inner());
  closed->setObjectName("gr_closedshifts");
  auto* c = new QGridLayout(closed);
  c->addWidget(new QLabel(Q(txt::kZ1Date), closed), 0, 0);
  c->addWidget(Edit("Z1Date", nullptr, closed), 0, 1, 1, 2);
  c->addWidget(new QLabel(Q(txt::kLastZRep), closed), 1, 0);
  c->addWidget(Edit("repLastzrepn", nullptr, closed), 1, 1);
  c->addWidget(Edit("repLastzrepdate", nullptr, closed), 1, 2);
  c->addWidget(new QLabel(Q(txt::kLstRcpPreShift), closed), 2, 0);
  c->addWidget(Edit("Lstrcppreshift", nullptr, closed), 2, 1, 1, 2);
  c->addWidget(new QLabel(Q(txt::kZRepBalance), closed), 3, 0);
  c->addWidget(Edit("ZRepbalance", nullptr, closed), 3, 1, 1, 2);
  auto* blocked = new QHBoxLayout;
  blocked->addWidget(Red("lb_ecrblckd", Q(txt::kBlocked) + Q(txt::kBlockedColon), nullptr, closed));
  blocked->addWidget(
      Red("lb_72hours", Q(txt::k72Hours) + Q(txt::kExclaim), txt::k72HoursHint, closed));
  blocked->addWidget(Red("lb_personalization", Q(txt::kPersonalization) + Q(txt::kExclaim),
                         txt::kPersonalizationHint, closed));
  // Takes up the spare width, so whichever warnings are visible stay together at the left.
  blocked->addStretch(1);
  c->addLayout(blocked, 4, 0, 1, 3);

  auto* lay = new QHBoxLayout(inner());
  lay->addWidget(current);
  lay->addWidget(closed);
}

// Defined here because the header only declares infstatus, and unique_ptr needs the complete type
// to delete it.
StatusBlock::~StatusBlock() = default;

// Updates the same record each time, so a reference obtained from status() sees the next read too.
void StatusBlock::Read(settings::LineRunner& runner, settings::BlockView& view) {
  ReadStatus(runner, view, *status_);
}

}  // namespace k720::app
