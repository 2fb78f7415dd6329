#pragma once
// The status block of the reports page ("     Статус"): the current shift, the
// closed shifts and the blocked-state labels. The window holds the logic.
#include "app/block_frame.h"

namespace k720 {

class StatusBlock : public BlockFrame {
  Q_OBJECT

 public:
  explicit StatusBlock(QWidget* parent = nullptr);
};

}  // namespace k720
