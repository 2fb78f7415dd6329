#pragma once
// The status block of the reports page ("     Статус"): the current shift, the
// closed shifts and the blocked-state labels, and the record of its last read.
#include <memory>

#include "app/block_frame.h"

namespace k720::settings {
class BlockView;
class LineRunner;
struct infstatus;
}  // namespace k720::settings

namespace k720::app {

class StatusBlock : public BlockFrame {
  Q_OBJECT

 public:
  explicit StatusBlock(QWidget* parent = nullptr);
  ~StatusBlock() override;

  // Reads the register's status into the record and the window's controls.
  void Read(settings::LineRunner& runner, settings::BlockView& view);
  const settings::infstatus& status() const { return *status_; }

 private:
  // Held apart: its reader's name is also the report readers' result type.
  std::unique_ptr<settings::infstatus> status_;
};

}  // namespace k720::app
