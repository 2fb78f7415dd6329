/*
 * Builds the connection group's controls and lays them out in two parts: the port, speed and
 * buttons, and below them a details panel that setExpanded() shows or hides. The group connects no
 * signals and stores no settings; its owner reads and fills the public controls directly. The line
 * parameter lists are used by row index, so their row order is part of the contract with the port
 * settings.
 */
#include "app/connection_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_texts.h"
#include "app/port_list_box.h"
#include "app/qt_text.h"
#include "link/port_settings.h"

namespace k720::app {

namespace {
QComboBox* List(const char* name, QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setEditable(false);  // pick only
  return c;
}
QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
  auto* b = new QPushButton(Q(caption), parent);
  b->setObjectName(name);
  return b;
}
QCheckBox* Check(const char* name, const char* caption, QWidget* parent) {
  auto* c = new QCheckBox(Q(caption), parent);
  c->setObjectName(name);
  return c;
}
}  // namespace

ConnectionGroup::ConnectionGroup(QWidget* parent) : QGroupBox(Q(txt::kConnGroup), parent) {
  setObjectName("gr_connection");
  portList = new PortListBox(this);
  portList->setToolTip(Q(txt::kPortListHint));
  baudRate = List("cbBaudRate", this);
  // Row i is entry i of the baud table, so the list's current index can be stored as the baud
  // index without a lookup.
  for (int i = 0; i < link::kBaudCount; ++i)
    baudRate->addItem(QString::fromLatin1(link::BaudTable(i).text));
  refreshButton = new QToolButton(this);
  refreshButton->setObjectName("BitBtn1");
  refreshButton->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  refreshButton->setToolTip(Q(txt::kRefreshHint));

  connectButton = Button("bt_connect", txt::kConnect, this);
  disconnectButton = Button("bt_disconnect", txt::kDisconnect, this);
  saveButton = Button("bt_savesettings", txt::kSaveSettings, this);
  saveButton->setToolTip(Q(txt::kSaveSettingsHint));
  detailsButton = Button("bt_details", txt::kDetails, this);

  details_ = new QWidget(this);
  details_->setObjectName("pn_portdetails");
  parity = List("cbParity", details_);
  // The row number is the stored parity index: 0 is None, 2 is Even. ConnectionPage keeps a text
  // table in the same order, so a row added or moved here must change there too; the same holds
  // for the byte sizes and stop bits below.
  parity->addItems({"None", "Odd", "Even", "Mark", "Space"});
  byteSize = List("cbByteSize", details_);
  byteSize->addItems({"5", "6", "7", "8"});
  stopBits = List("cbStopBits", details_);
  stopBits->addItems({"1", "2"});
  auto* flow = new QGroupBox(Q(txt::kFlowControl), details_);
  flow->setObjectName("gr_flowcontrol");
  hardwareFlow = Check("chHw", txt::kRtsCts, flow);
  softwareFlow = Check("chSw", txt::kXonXoff, flow);
  auto* flow_lay = new QHBoxLayout(flow);
  flow_lay->addWidget(hardwareFlow);
  flow_lay->addWidget(softwareFlow);
  auto* out = new QGroupBox(Q(txt::kOutputState), details_);
  out->setObjectName("gr_outputstate");
  dtr = Check("chDtr", txt::kDtr, out);
  rts = Check("chRts", txt::kRts, out);
  auto* out_lay = new QHBoxLayout(out);
  out_lay->addWidget(dtr);
  out_lay->addWidget(rts);

  auto* top = new QGridLayout;
  top->addWidget(new QLabel(Q(txt::kPortLabel), this), 0, 0);
  top->addWidget(portList, 0, 1);
  top->addWidget(refreshButton, 0, 2);
  top->addWidget(new QLabel(Q(txt::kBaudLabel), this), 1, 0);
  top->addWidget(baudRate, 1, 1, 1, 2);
  top->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {connectButton, disconnectButton, saveButton, detailsButton})
    buttons->addWidget(b);

  auto* more = new QGridLayout(details_);
  more->setContentsMargins(0, 0, 0, 0);
  more->addWidget(new QLabel(Q(txt::kParityLabel), details_), 0, 0);
  more->addWidget(parity, 0, 1);
  more->addWidget(new QLabel(Q(txt::kByteSizeLabel), details_), 1, 0);
  more->addWidget(byteSize, 1, 1);
  more->addWidget(new QLabel(Q(txt::kStopBitsLabel), details_), 2, 0);
  more->addWidget(stopBits, 2, 1);
  more->addWidget(flow, 3, 0, 1, 2);
  more->addWidget(out, 4, 0, 1, 2);
  more->setColumnStretch(1, 1);

  auto* lay = new QVBoxLayout(this);
  lay->addLayout(top);
  lay->addLayout(buttons);
  lay->addWidget(details_);
  lay->addStretch(1);
  // Starts collapsed; this call also gives the group its first fixed height.
  setExpanded(false);
}

void ConnectionGroup::setExpanded(bool on) {
  expanded_ = on;
  // The fixed height has to match the panel's state: 130 pixels without the details, 325 with
  // them. The group cannot grow with its contents, so a new row of controls needs larger
  // constants.
  details_->setVisible(on);
  setFixedHeight(on ? kExpandedHeight : kCollapsedHeight);
}

}  // namespace k720::app
