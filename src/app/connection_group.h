#pragma once
// The connection group of page 0: the port list and line parameters, and the
// connect, disconnect, save and details buttons. The window holds the logic.
#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QPushButton;
class QToolButton;
class QWidget;

namespace k720 {

class PortListBox;

class ConnectionGroup : public QGroupBox {
  Q_OBJECT

 public:
  static constexpr int kCollapsedHeight = 130;
  static constexpr int kExpandedHeight = 325;

  explicit ConnectionGroup(QWidget* parent = nullptr);

  bool expanded() const { return expanded_; }
  void setExpanded(bool on);

  PortListBox* cbPort;
  QComboBox* cbBaudRate;
  QComboBox* cbParity;
  QComboBox* cbByteSize;
  QComboBox* cbStopBits;
  QCheckBox* chHw;
  QCheckBox* chSw;
  QCheckBox* chDtr;
  QCheckBox* chRts;
  QToolButton* BitBtn1;
  QPushButton* bt_connect;
  QPushButton* bt_disconnect;
  QPushButton* bt_savesettings;
  QPushButton* bt_details;

 private:
  QWidget* details_;
  bool expanded_ = false;
};

}  // namespace k720
