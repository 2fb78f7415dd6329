/*
 * Paints the register and printer pictures at any requested pixel size. LookOf turns a number into
 * a colour and one of two shapes, Draw lays the shape out in fractions of the size, and the two
 * public functions choose which numbers and sizes to draw.
 */
#include "app/model_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace k720::app {

namespace {

struct Look {
  QColor body;
  bool printer;  // a fiscal printer rather than a register with keys
  bool unknown;
};

// A number without a case, such as 0 or 4, gets the grey register with a question mark.
Look LookOf(int number) {
  switch (number) {
    case 1:
      return {QColor(40, 90, 170), false, false};
    case 2:
      return {QColor(40, 140, 70), false, false};
    case 3:
      return {QColor(210, 120, 30), false, false};
    case 5:
      return {QColor(110, 60, 150), true, false};
    case 6:
      return {QColor(150, 40, 50), true, false};
    default:
      return {QColor(130, 130, 130), false, true};
  }
}

QPixmap Draw(int number, int size) {
  QPixmap pm(size, size);
  // A new pixmap's contents are undefined, so it is cleared before painting.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const Look look = LookOf(number);
  const qreal s = size;
  // The outline scales too: one pixel wide at size 32, two at 64.
  p.setPen(QPen(look.body.darker(160), s / 32.0));
  if (look.printer) {
    // Paper out of the top, the printer's body, its slot.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.28, s * 0.06, s * 0.44, s * 0.40));
    p.setBrush(look.body);
    p.drawRoundedRect(QRectF(s * 0.08, s * 0.36, s * 0.84, s * 0.50), s * 0.08, s * 0.08);
    p.setBrush(look.body.darker(150));
    p.drawRect(QRectF(s * 0.22, s * 0.46, s * 0.56, s * 0.06));
    p.setBrush(QColor(120, 230, 120));
    p.drawEllipse(QRectF(s * 0.74, s * 0.68, s * 0.08, s * 0.08));
  } else {
    // The display on its stand, the body with a grid of keys.
    p.setBrush(look.body.darker(130));
    p.drawRect(QRectF(s * 0.58, s * 0.12, s * 0.30, s * 0.22));
    p.setBrush(QColor(150, 230, 160));
    p.drawRect(QRectF(s * 0.62, s * 0.16, s * 0.22, s * 0.12));
    p.setBrush(look.body);
    QPainterPath body;
    body.moveTo(s * 0.06, s * 0.90);
    body.lineTo(s * 0.94, s * 0.90);
    body.lineTo(s * 0.88, s * 0.38);
    body.lineTo(s * 0.12, s * 0.38);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(look.unknown ? QColor(200, 200, 200) : QColor(245, 245, 245));
    // The keys stay inside the body: the last column ends at 0.20 + 3 * 0.16 + 0.10 = 0.78 and the
    // last row at 0.46 + 2 * 0.13 + 0.08 = 0.80.
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 4; ++col)
        p.drawRect(QRectF(s * (0.20 + col * 0.16), s * (0.46 + row * 0.13), s * 0.10, s * 0.08));
  }
  if (look.unknown) {
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(qMax(6, size / 2));
    p.setFont(f);
    p.setPen(QColor(200, 30, 30));
    p.drawText(QRectF(0, 0, s * 0.6, s * 0.5), Qt::AlignCenter, QStringLiteral("?"));
  }
  return pm;
}

}  // namespace

QIcon ModelIcon(int number) {
  QIcon icon;
  // Each size is drawn afresh, so the icon need not be scaled from another one at these sizes.
  for (int size : {16, 24, 32, 48, 64}) icon.addPixmap(Draw(number, size));
  return icon;
}

QPixmap FamilyPixmap(int picture, int size) {
  // Skips number 4, so picture 4 draws number 5 and picture 5 draws number 6. Entry 0 only makes
  // the index start at 1; a picture outside 1..5 gives a null pixmap.
  static constexpr int kIconOf[] = {0, 1, 2, 3, 5, 6};
  return picture >= 1 && picture <= 5 ? Draw(kIconOf[picture], size) : QPixmap();
}

}  // namespace k720::app
