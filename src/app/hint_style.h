#pragma once
// Hints show after 700 ms (and each widget hides its hint after 4000 ms).
#include <QProxyStyle>

namespace k720::app {

class HintStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace k720::app
