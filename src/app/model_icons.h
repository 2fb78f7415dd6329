#pragma once
// The window's icons and the About box's family pictures, drawn at run time.
#include <QIcon>
#include <QPixmap>

namespace k720::app {

// Icon_1 .. Icon_6; Icon_4 is the one for no model.
QIcon ModelIcon(int number);
// Family pictures 1..5 of the About box.
QPixmap FamilyPixmap(int picture, int size);

}  // namespace k720::app
