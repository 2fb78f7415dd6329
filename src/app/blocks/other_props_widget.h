#pragma once
// "     Додаткові  властивості чека": gap between receipts, receipt sum limit, no
// receipt copy, journal copy in small font.
#include "app/block_frame.h"
#include "settings/settings_records.h"

class QCheckBox;
class QLineEdit;

namespace k720::app {

class OtherPropsWidget : public BlockFrame {
  Q_OBJECT

 public:
  OtherPropsWidget(settings::OtherRecord& rcptother, QWidget* parent = nullptr);

  void Load();
  void Store();

  QLineEdit* rcptinterval;
  QLineEdit* limitsumrcpt;
  QCheckBox* dsblcopy;
  QCheckBox* ECTsmfnt;

 private:
  settings::OtherRecord& rec_;
};

}  // namespace k720::app
