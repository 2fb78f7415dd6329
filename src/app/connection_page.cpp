/*
 * Turns the connection group's controls into link settings, opens and closes the port and runs
 * exchanges with the register. Connect() saves the settings first, runs the attempt on the link
 * thread and then lets the host decide about the model. Later exchanges pass through RunOnLink(),
 * which checks after the run whether the port was lost and then calls Disconnect(). connected_
 * says what the window shows, while link_.PortOpen says what the link has; the two can differ
 * until a lost port has been dealt with.
 */
#include "app/connection_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_texts.h"
#include "app/connection_group.h"
#include "app/info_group.h"
#include "app/page_scroll_area.h"
#include "app/port_list_box.h"
#include "app/qt_text.h"
#include "base/file_util.h"
#include "base/text.h"
#include "link/connect.h"
#include "link/port_settings.h"
#include "link/result_codes.h"
#include "settings/model_choice.h"
#include "settings/port_config.h"

namespace k720::app {

namespace {

// Indexed by iparity, ibytesize and istopbits of the port settings, so the order must match the
// rows that ConnectionGroup adds.
constexpr const char* kParityTexts[] = {"None", "Odd", "Even", "Mark", "Space"};
constexpr const char* kByteSizeTexts[] = {"5", "6", "7", "8"};
constexpr const char* kStopBitsTexts[] = {"1", "2"};

// The command of a line, for the busy indicator (its arguments may be secrets).
QString CommandName(const std::string& line) {
  // Without a ';' find() gives npos and the whole trimmed line is the name; "abc;1;2" gives "abc".
  return FromCp(base::Trim(line.substr(0, line.find(';'))));
}

}  // namespace

ConnectionPage::ConnectionPage(Parts parts, QWidget* parent)
    : PageSheet("ConnctECRInfSheet", parent),
      host_(parts.host),
      link_(parts.link),
      interp_(parts.interp),
      ports_(parts.ports),
      ini_(parts.ini),
      config_(parts.config),
      controls_(parts.controls) {
  page_buttons_ = PageButtons::Make("A", this);
  // Hidden one by one, so they stay hidden when ShowModelItems() shows the bar around them.
  for (QPushButton* b : {page_buttons_.send, page_buttons_.select}) {
    b->hide();
    b->setEnabled(false);
  }
  connect(page_buttons_.get, &QPushButton::clicked, this, &ConnectionPage::ReadIdentification);

  auto* model_label = new QLabel(Q(txt::kModelLabel), this);
  model_label->setObjectName("lb_ecrtyp");
  model_selector_ = new QComboBox(this);
  model_selector_->setObjectName("cb_ecrtyp");
  model_selector_->setMaxVisibleItems(12);
  for (int r = 0; r < settings::kSelectorRowCount; ++r)
    model_selector_->addItem(Q(settings::SelectorRowAt(r)->text));
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::Monospace);
  model_selector_->setFont(mono);
  model_selector_->setMinimumWidth(260);
  interface_label_ = new QLabel(Q(txt::kInterfaceLabel), this);
  interface_label_->setObjectName("lb_interface");
  interface_list_ = new QComboBox(this);
  interface_list_->setObjectName("cb_interface");
  interface_list_->addItem(Q(txt::kInterfaceRow));
  interface_list_->setEnabled(false);

  auto* model_row = new QHBoxLayout;
  model_row->addWidget(model_label);
  model_row->addWidget(model_selector_);
  model_row->addSpacing(24);
  model_row->addWidget(interface_label_);
  model_row->addWidget(interface_list_);
  model_row->addStretch(1);

  connection_group_ = new ConnectionGroup(this);
  connection_group_->setMinimumWidth(440);
  connection_group_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  info_group_ = new InfoGroup(this);
  ConnectionGroup* g = connection_group_;
  connect(g->connectButton, &QPushButton::clicked, this, &ConnectionPage::Connect);
  connect(g->disconnectButton, &QPushButton::clicked, this, &ConnectionPage::Disconnect);
  connect(g->saveButton, &QPushButton::clicked, this, [this] { SaveSettings(); });
  connect(g->detailsButton, &QPushButton::clicked, this, &ConnectionPage::ToggleDetails);
  connect(g->refreshButton, &QToolButton::clicked, this, &ConnectionPage::RefreshPortList);
  // With RTS/CTS the handshake drives the RTS line, so it cannot be set by hand at the same time.
  connect(g->hardwareFlow, &QCheckBox::toggled, this, [g](bool on) { g->rts->setEnabled(!on); });

  auto* left = new QVBoxLayout;
  left->addWidget(connection_group_);
  left->addStretch(1);
  auto* content = new QWidget;
  auto* below = new QVBoxLayout(content);
  below->setContentsMargins(0, 0, 0, 0);
  below->addLayout(model_row);
  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addWidget(info_group_, 1);
  below->addLayout(body, 1);

  auto* lay = new QVBoxLayout(this);
  lay->addWidget(page_buttons_.bar);
  lay->addWidget(new PageScrollArea(QStringLiteral("sb_connect"), content, this), 1);
}

void ConnectionPage::ShowModelItems(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{
           connection_group_, info_group_, page_buttons_.bar, interface_label_, interface_list_})
    w->setVisible(on);
  if (on) interface_list_->setEnabled(false);
}

// ---------------------------------------------------------------- line settings

std::string ConnectionPage::PortText() const {
  return std::to_string(link_.settings.Port);
}

QString ConnectionPage::PortSummary() const {
  if (!link_.PortOpen) return {};
  const link::PortSettings& s = link_.settings;
  QString baud = QString::fromLatin1(link::BaudTable(s.ibaudrate).text);
  if (baud == QStringLiteral("134.5")) baud = QStringLiteral("134");
  // The indices pick the texts: iparity 0, ibytesize 3 and istopbits 0 give "None,8,1". The
  // settings must hold indices inside the tables.
  QString t = QStringLiteral(" -- COM%1,%2,%3,%4,%5")
                  .arg(s.Port)
                  .arg(baud, QString::fromLatin1(kParityTexts[s.iparity]),
                       QString::fromLatin1(kByteSizeTexts[s.ibytesize]),
                       QString::fromLatin1(kStopBitsTexts[s.istopbits]));
  if (s.Hw) t += QStringLiteral(",RTS/CTS");
  if (s.Sw) t += QStringLiteral(",XON/XOFF");
  return t;
}

void ConnectionPage::SetConnectControls(bool enabled) {
  ConnectionGroup* g = connection_group_;
  for (QWidget* w : std::initializer_list<QWidget*>{g->connectButton, g->detailsButton, g->portList,
                                                    g->baudRate, g->refreshButton, model_selector_})
    w->setEnabled(enabled);
}

// A failed write is reported but still returns true: the link already has the new settings, so
// Connect() can go on with them.
bool ConnectionPage::SaveSettings() {
  base::Feedback& fb = feedback();
  ConnectionGroup* g = connection_group_;
  fb.ClrStsAll();
  if (g->portList->currentIndex() < 0) {
    fb.ShowerrWind(CpOf(txt::kNoPortChosen));
    return false;
  }
  link::PortSettings& s = link_.settings;
  s.Port = g->portList->currentNumber();
  s.SetIndices(g->baudRate->currentIndex(), g->parity->currentIndex(), g->byteSize->currentIndex(),
               g->stopBits->currentIndex());
  s.Hw = g->hardwareFlow->isChecked();
  s.Sw = g->softwareFlow->isChecked();
  s.Rts = g->rts->isChecked();
  s.Dtr = g->dtr->isChecked();
  bool written = settings::WritePortSettings(ini_, s, base::CurrentDir());
  // A device that had no COM number keeps the one the list proposed.
  if (auto e = g->portList->currentEntry(); e && !e->mapped) {
    // Marked as mapped only after the write succeeded, so a failed one is tried again at the next
    // save.
    if (ini_.Write("Ports", "COM" + std::to_string(e->number), e->path))
      g->portList->MarkCurrentMapped();
    else
      written = false;
  }
  if (written)
    fb.msg_put("COM" + PortText() + ", " + CpOf(txt::kSettingsSaved));
  else
    fb.ShowerrWind(base::Utf8ToCp1251(config_) + " - " + CpOf(txt::kError));
  g->setExpanded(false);
  return true;
}

void ConnectionPage::ToggleDetails() {
  connection_group_->setExpanded(!connection_group_->expanded());
}

void ConnectionPage::RefreshPortList() {
  feedback().ClrStsAll();
  const std::vector<link::PortEntry> entries = ports_.List();
  PortListBox* list = connection_group_->portList;
  list->Fill(entries);
  for (size_t i = 0; i < entries.size(); ++i) feedback().msg_put(CpOf(txt::kPortListUpdated));
  list->setCurrentIndex(list->count() > 0 ? 0 : -1);
  ApplyPortSettings();
}

void ConnectionPage::ApplyPortSettings() {
  const link::PortSettings& s = link_.settings;
  ConnectionGroup* g = connection_group_;
  g->portList->setCurrentIndex(g->portList->RowOfNumber(s.Port));
  g->baudRate->setCurrentIndex(s.ibaudrate);
  g->parity->setCurrentIndex(s.iparity);
  g->byteSize->setCurrentIndex(s.ibytesize);
  g->stopBits->setCurrentIndex(s.istopbits);
  g->hardwareFlow->setChecked(s.Hw);
  g->softwareFlow->setChecked(s.Sw);
  g->dtr->setChecked(s.Dtr);
  g->rts->setChecked(s.Rts);
  // Set here as well because toggled comes only when the box changes; an unchanged RTS/CTS box
  // would not update it.
  g->rts->setEnabled(!s.Hw);
  link_.settings.SetIndices(s.ibaudrate, s.iparity, s.ibytesize, s.istopbits);
  g->portList->setEnabled(!link_.PortOpen);
}

// ---------------------------------------------------------------- connect and disconnect

void ConnectionPage::Connect() {
  base::Feedback& fb = feedback();
  ConnectionGroup* g = connection_group_;
  fb.ClrStsAll();
  if (!SaveSettings()) return;
  if (link_.PortOpen) {
    g->connectButton->setEnabled(false);
    g->detailsButton->setEnabled(false);
    fb.msg_put("COM" + PortText() + " " + CpOf(txt::kAlreadyOpen));
    return;
  }
  link_.ModelType = 0;
  link_.ModelName.clear();
  link::ConnectResult res;
  // Goes to the runner directly, not through RunOnLink(), because the outcome is judged below from
  // res and PortOpen.
  runner_.Run(
      [&] {
        res = link::ConnectRegister(link_);
        return 0;
      },
      Q(txt::kBusyConnect) + QStringLiteral(" COM") + QString::number(link_.settings.Port));
  // PortLost() may have set this during the attempt. Left set, it would make the next RunOnLink()
  // disconnect a port that is working.
  pending_disconnect_ = false;
  if (!res.opened)
    fb.ShowerrWind(link::ErrorText(link_.LastError) +
                   (res.why.empty() ? "" : txt::kBoxBreak + res.why));
  if (!link_.PortOpen) {
    SetConnectControls(true);
    return;
  }
  // Set before the host is asked, since ModelIdentified() may end the connection: Disconnect()
  // clears the flag, and setting it afterwards would show a closed port as connected.
  connected_ = true;
  if (!res.identified) {
    fb.ClrStsAll();
    link_.ModelName = txt::kUnknownModel;
    link_.ModelType = 0;
    host_.ModelNotIdentified();
    // The port stays open; its number must not change under it.
    g->portList->setEnabled(false);
    link_.LastError = link::kUnknownModel;
    return;
  }
  // On false the host has ended the connection; disabling the controls now would leave the user
  // unable to connect again.
  if (!host_.ModelIdentified()) return;
  for (QWidget* w :
       std::initializer_list<QWidget*>{model_selector_, g->connectButton, g->detailsButton,
                                       g->refreshButton, g->portList, g->baudRate})
    w->setEnabled(false);
  host_.ShowStatusN();
}

void ConnectionPage::Disconnect() {
  feedback().ClrStsAll();
  // After a port failure the link has closed the port itself, and a worker may
  // still be finishing its transfer: its link state is left alone then.
  if (link_.PortOpen) link_.ClosePort();
  connected_ = false;
  SetConnectControls(true);
  host_.ShowStatusN();
  feedback().msg_put("COM" + PortText() + " " + CpOf(txt::kPortClosed));
  link_.ModelName.clear();
}

// During a run the loss is only noted, and RunOnLink() acts on it once the runner has returned.
// Otherwise the window disconnects at once; a repeated report does nothing, because Disconnect()
// has cleared connected_.
void ConnectionPage::PortLost() {
  if (runner_.busy())
    pending_disconnect_ = true;
  else if (connected_)
    Disconnect();
}

bool ConnectionPage::AllesKlar() {
  // An open port with an exchange under way also fails here; the message then says busy rather
  // than not open.
  if (link_.PortOpen && link_.LinkIdle) return true;
  feedback().putSts(
      1, "COM" + PortText() + " " + CpOf(link_.PortOpen ? txt::kPortBusy : txt::kPortNotOpen));
  return false;
}

void ConnectionPage::ReadIdentification() {
  feedback().ClrStsAll();
  if (!link_.PortOpen) {
    feedback().ShowerrWind(link::ErrorText(link::kPortNotOpen));
    return;
  }
  info_group_->Prepare();
  // The page passes itself as the LineRunner, so command lines sent by the read go through Exec()
  // and a port lost on the way is noticed.
  settings::ReadEcrInfo(*this, controls_, ecr_info_);
}

// ---------------------------------------------------------------- command lines

int ConnectionPage::RunOnLink(const std::function<int()>& fn, const QString& what) {
  // Taken before the run, so that an operation started on a closed port is not mistaken for one
  // that lost it.
  const bool was_open = link_.PortOpen;
  int r = runner_.Run(fn, what);
  // One rule for every page and line: a port lost on the way (a time-out, or a
  // table read that reports it as 304) disconnects the window as 301 does.
  const bool lost = pending_disconnect_ || (was_open && !link_.PortOpen);
  // Cleared before Disconnect(), so that one loss is handled once.
  pending_disconnect_ = false;
  if (lost && connected_) Disconnect();
  return r;
}

std::string ConnectionPage::Exec(const std::string& line) {
  std::string reply;
  int r = RunOnLink(
      [&] {
        // Set inside the function, not before the run: when the runner refuses because another
        // exchange is under way, that exchange's command buffer stays untouched.
        interp_.CommandBuffer = line;
        return interp_.ExecCmd(reply);
      },
      CommandName(line));
  // A refused run gives -1 and leaves the reply empty; the caller gets the busy code followed by
  // ';' instead.
  if (r < 0) reply = std::to_string(link::kBusy) + ";";
  return reply;
}

void ConnectionPage::RestoreReadTimeouts() {
  // Nothing is restored on a closed port; a refusal is only logged, with the total time-out that
  // could not be put back.
  if (link_.PortOpen && !link_.RestoreReadTimeouts())
    feedback().msg_put(
        link::LinkNoteText(link::LinkNote::kTimeoutsRefused, link_.SavedTotalTimeout));
}

}  // namespace k720::app
