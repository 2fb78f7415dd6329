#pragma once
// The main menu (mn_ecr, titled with the model): the port (connect,
// disconnect), the working directory (show it and copy it to the clipboard,
// change it and keep it as "DataPath", open it in the file manager), the font
// (never enabled), About, the help (hidden), exit, and the hidden test-mode
// item whose Ctrl+Alt+T the window holds.
#include <QObject>
#include <QString>
#include <string>

#include "base/feedback.h"
#include "base/ini_file.h"

class QAction;
class QMainWindow;
class QMenu;

namespace k720::app {

class ConnectionPage;

class WindowMenu : public QObject {
  Q_OBJECT

 public:
  struct Parts {
    QMainWindow* window;  // the menu bar's and the dialogs' owner
    ConnectionPage& connection;
    base::Feedback& feedback;
    const base::IniFile& ini;
    const std::string& config;  // its path, for the error texts
    const QString& caption;     // of the working directory's box
  };

  explicit WindowMenu(Parts parts);

  QMenu* menu() const { return menu_; }
  // The menu's title: the model's name, or the selector's text.
  void SetTitle(const QString& title);
  QString title() const;
  // A chosen model enables its items and their shortcuts; without one only
  // exit stays.
  void SetModelItemsEnabled(bool on);

  void ShowWorkDir();
  void ChangeWorkDir();
  void BrowseWorkDir();

 signals:
  void aboutRequested();
  void testModeToggleRequested();

 private:
  QMainWindow* window_;
  base::Feedback& feedback_;
  const base::IniFile& ini_;
  const std::string& config_;
  const QString& caption_;
  QMenu* menu_ = nullptr;
  QMenu* port_menu_ = nullptr;
  QMenu* workdir_menu_ = nullptr;
  QAction* font_action_ = nullptr;
  QAction* about_action_ = nullptr;
  QAction* help_action_ = nullptr;
  QAction* exit_action_ = nullptr;
};

}  // namespace k720::app
