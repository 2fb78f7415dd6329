#pragma once
// Page 0 ("Зв'язок і дані про ЕККА"): its page buttons, the model selector row,
// the connection group and the identification block. It is the window's
// connection: it saves the line settings, opens and closes the port, runs
// every page's exchanges on the link thread (LinkRunner) and disconnects the
// window when a port is lost on the way, so it is the LineRunner that the
// blocks and the reports page run their command lines through. The model
// choice stays with the window, which the page asks through its Host.
#include <functional>
#include <string>

#include "app/link_runner.h"
#include "app/page_buttons.h"
#include "app/page_sheet.h"
#include "base/ini_file.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/port_map.h"
#include "settings/block_io.h"
#include "settings/block_view.h"
#include "settings/ecr_info.h"

class QComboBox;
class QLabel;

namespace k720::app {

class ConnectionGroup;
class InfoGroup;

class ConnectionPage : public PageSheet, public settings::LineRunner {
  Q_OBJECT

 public:
  // What a connect asks of the window's model choice.
  class Host {
   public:
    virtual ~Host() = default;
    // The register answered but is no model of the table: the window shows
    // "не визначено" and hides the model's pages.
    virtual void ModelNotIdentified() = 0;
    // The register identified itself as link.ModelType: the window adopts the
    // model; false when it ended the connection instead.
    virtual bool ModelIdentified() = 0;
    // The port opened or closed: the window's title follows.
    virtual void ShowStatusN() = 0;
  };

  struct Parts {
    Host& host;
    link::Link& link;
    link::Interpreter& interp;
    link::PortMap& ports;
    const base::IniFile& ini;
    const std::string& config;  // its path, for the error texts
    settings::BlockView& controls;  // what the identification read fills
  };

  explicit ConnectionPage(Parts parts, QWidget* parent = nullptr);

  // --- the page's operations ---
  // "Зберегти": the line settings to the link and the configuration file;
  // false when no port is chosen.
  bool SaveSettings();
  void Connect();
  void ToggleDetails();
  void RefreshPortList();
  // The controls show the link's port settings (also when the window activates).
  void ApplyPortSettings();
  // Readiness for operations that need an idle, open link.
  bool AllesKlar();
  // "Отримати" of page 0: the identification block.
  void ReadIdentification();
  const settings::ECRinfo& ecrInfo() const { return ecr_info_; }

  // " -- COM1,115200,None,8,1" while the port is open, else empty.
  QString PortSummary() const;

  // Runs fn on the link thread while the window waits without user input (see
  // LinkRunner); the pages' operations go through here. -1 while one runs.
  // what: shown by the busy indicator. A port that the run leaves closed
  // disconnects the window, whatever the line reported.
  int RunOnLink(const std::function<int()>& fn, const QString& what = {});
  LinkRunner& runner() { return runner_; }
  const LinkRunner& runner() const { return runner_; }
  // The link closed its port (Feedback::RequestDisconnect): the window follows
  // once the exchange it waits for has ended.
  void PortLost();

  // --- the controls the window's model choice uses ---
  QComboBox* modelSelector() const { return model_selector_; }
  // The groups and page buttons that a chosen model shows.
  void ShowModelItems(bool on);

  // --- LineRunner ---
  std::string Exec(const std::string& line) override;
  int LastError() const override { return link_.LastError; }
  void SetLastError(int code) override { link_.LastError = code; }
  int ModelType() const override { return link_.ModelType; }
  void Disconnect() override;
  bool Connected() const override { return connected_; }
  void RestoreReadTimeouts() override;
  base::Feedback& feedback() override { return interp_.feedback(); }

 private:
  void SetConnectControls(bool enabled);
  std::string PortText() const;

  Host& host_;
  link::Link& link_;
  link::Interpreter& interp_;
  link::PortMap& ports_;
  const base::IniFile& ini_;
  const std::string& config_;
  settings::BlockView& controls_;
  LinkRunner runner_;
  settings::ECRinfo ecr_info_;
  // Shown connected: from a connect that opened the port to the next disconnect.
  bool connected_ = false;
  bool pending_disconnect_ = false;

  PageButtons page_buttons_;
  QComboBox* model_selector_ = nullptr;
  QLabel* interface_label_ = nullptr;
  QComboBox* interface_list_ = nullptr;
  ConnectionGroup* connection_group_ = nullptr;
  InfoGroup* info_group_ = nullptr;
};

}  // namespace k720::app
