#pragma once
// "     Коментар": the default comment and the comment on service cash in and out.
#include "app/block_frame.h"
#include "settings/settings_records.h"

class QCheckBox;
class QLineEdit;

namespace k720::app {

class CommentWidget : public BlockFrame {
  Q_OBJECT

 public:
  CommentWidget(settings::OtherRecord& rcptother, QWidget* parent = nullptr);

  void Load();
  void Store();

  QLineEdit* defcomment;
  QCheckBox* cb_enblcominout;

 private:
  settings::OtherRecord& rec_;
};

}  // namespace k720::app
