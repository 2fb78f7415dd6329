/*
 * Draws one black circle per UTF-16 unit, so the text's length stays visible.
 */
#include "app/blocks/password_delegate.h"

namespace k720::app {

QString PasswordDelegate::displayText(const QVariant& value, const QLocale&) const {
  return QString(value.toString().size(), QChar(0x25CF));
}

}  // namespace k720::app
