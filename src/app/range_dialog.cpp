/*
 * Asks the user for the first and last value of a range and hands the result back as a
 * RangeAnswer. The constructor fills both fields from the request and uses its mode to decide
 * whether input is limited to digits and whether the option boxes appear. Confirm() copies the
 * fields into answer_ before closing, while the cancel button goes straight to reject() and leaves
 * answer_ as it was made. Callers therefore read answer() after the dialog has closed.
 */
#include "app/range_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "app/reports_page_texts.h"

namespace k720::app {

namespace {
QLabel* GreenLabel(const char* text, QWidget* parent) {
  auto* l = new QLabel(Q(text), parent);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, QColor(0, 128, 0));
  l->setPalette(pal);
  return l;
}

// The boxes start ticked, so a mode that keeps PanX3 hidden still confirms with the full set of
// flags, 7.
QCheckBox* Option(const char* name, const char* text, const char* hint, QWidget* parent) {
  auto* c = new QCheckBox(Q(text), parent);
  c->setObjectName(name);
  c->setToolTip(Q(hint));
  c->setChecked(true);
  return c;
}
}  // namespace

RangeDialog::RangeDialog(const RangeRequest& request, QWidget* parent) : QDialog(parent) {
  setObjectName("BarcodeRange");
  setWindowTitle(Q(rtxt::kRangeCaption));
  setFixedSize(370, 155);
  BarStart = new QLineEdit(request.first, this);
  BarStart->setObjectName("BarStart");
  BarStart->setToolTip(Q(rtxt::kRangeStartHint));
  BarEnd = new QLineEdit(request.last, this);
  BarEnd->setObjectName("BarEnd");
  BarEnd->setToolTip(Q(rtxt::kRangeEndHint));

  PanX3 = new QWidget(this);
  PanX3->setObjectName("PanX3");
  auto* options = new QHBoxLayout(PanX3);
  options->setContentsMargins(0, 0, 0, 0);
  cb_x3name = Option("cb_x3name", rtxt::kRangeName, rtxt::kRangeNameHint, PanX3);
  cb_x3barcode = Option("cb_x3barcode", rtxt::kRangeBarcode, rtxt::kRangeBarcodeHint, PanX3);
  cb_x3qty = Option("cb_x3qty", rtxt::kRangeQty, rtxt::kRangeQtyHint, PanX3);
  options->addWidget(cb_x3name);
  options->addWidget(cb_x3barcode);
  options->addWidget(cb_x3qty);
  PanX3->hide();

  // The codes of the goods modes: six digits at most.
  const bool digits = request.mode == "x3p" || request.mode == "z3" || request.mode == "gds" ||
                      request.mode == "x3";
  if (digits) {
    for (QLineEdit* e : {BarStart, BarEnd}) {
      // This also cuts a longer preset text from the request down to six characters. The pattern
      // below accepts zero digits, so a field may be left empty.
      e->setMaxLength(6);
      e->setValidator(
          new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), e));
    }
  }
  if (request.mode == "x3") PanX3->show();

  auto* ok = new QPushButton(Q(rtxt::kRangeOk), this);
  ok->setObjectName("bt_rangeok");
  ok->setDefault(true);
  auto* cancel = new QPushButton(Q(rtxt::kRangeCancel), this);
  cancel->setObjectName("bt_rangecancel");
  connect(ok, &QPushButton::clicked, this, &RangeDialog::Confirm);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* g = new QGridLayout;
  g->addWidget(GreenLabel(rtxt::kRangeStart, this), 0, 0);
  g->addWidget(GreenLabel(rtxt::kRangeEnd, this), 0, 1);
  g->addWidget(BarStart, 1, 0);
  g->addWidget(BarEnd, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* lay = new QVBoxLayout(this);
  lay->addLayout(g);
  lay->addWidget(PanX3);
  lay->addStretch(1);
  lay->addLayout(buttons);
}

// The size is fixed, so rect() is already final here. With an available area of 1920 x 1040 at the
// origin, the centres are (959, 519) and (184, 77), which puts the top left corner at (775, 442).
void RangeDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred on the screen, not on the window.
  if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());
}

void RangeDialog::Confirm() {
  answer_.confirmed = true;
  answer_.first = BarStart->text();
  answer_.last = BarEnd->text();
  // One bit for each option: name 1, barcode 2, quantity 4. Name and quantity without barcode give
  // 4 + 0 + 1 = 5.
  answer_.flags =
      4 * cb_x3qty->isChecked() + 2 * cb_x3barcode->isChecked() + 1 * cb_x3name->isChecked();
  accept();
}

}  // namespace k720::app
