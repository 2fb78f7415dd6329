#pragma once
// The connection group of page 0: the port list and line parameters, and the
// connect, disconnect, save and details buttons. ConnectionPage holds the logic.
#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QPushButton;
class QToolButton;
class QWidget;

namespace k720::app {

class PortListBox;

class ConnectionGroup : public QGroupBox {
  Q_OBJECT

 public:
  static constexpr int kCollapsedHeight = 130;
  static constexpr int kExpandedHeight = 325;

  explicit ConnectionGroup(QWidget* parent = nullptr);

  bool expanded() const { return expanded_; }
  void setExpanded(bool on);

  PortListBox* portList;
  QComboBox* baudRate;
  QComboBox* parity;
  QComboBox* byteSize;
  QComboBox* stopBits;
  QCheckBox* hardwareFlow;
  QCheckBox* softwareFlow;
  QCheckBox* dtr;
  QCheckBox* rts;
  QToolButton* refreshButton;
  QPushButton* connectButton;
  QPushButton* disconnectButton;
  QPushButton* saveButton;
  QPushButton* detailsButton;

 private:
  QWidget* details_;
  bool expanded_ = false;
};

}  // namespace k720::app
