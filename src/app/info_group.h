#pragma once
// The identification block of page 0 ("Інформація по ЕККА"): one read-only
// edit per field of ECRinfo, named as the fields' controls, and the two
// blocked-state lines L16 and L17 with their labels.
#include <QGroupBox>

namespace k720::app {

class InfoGroup : public QGroupBox {
  Q_OBJECT

 public:
  explicit InfoGroup(QWidget* parent = nullptr);
  // Enables the block and gives L9, L16, L17, L18 the panel colour.
  void Prepare();
};

}  // namespace k720::app
