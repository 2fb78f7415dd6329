#pragma once
// The menu "Робоча папка" (mn_workdirmenu): show the working directory (and
// copy it to the clipboard), change it (and keep it as "DataPath" in the
// configuration file), open it in the file manager.
#include <QObject>
#include <QString>
#include <string>

#include "base/feedback.h"
#include "base/ini_file.h"

class QMenu;
class QWidget;

namespace k720 {

class WorkDirMenu : public QObject {
  Q_OBJECT

 public:
  // Adds the menu to `parent_menu`; `window`: the dialogs' parent.
  WorkDirMenu(QMenu* parent_menu, QWidget* window, Feedback& feedback, const IniFile& ini,
              const std::string& config, const QString& caption);

  QMenu* menu() const { return menu_; }

  void ShowWorkDir();
  void ChangeWorkDir();
  void BrowseWorkDir();

 private:
  QMenu* menu_;
  QWidget* window_;
  Feedback& feedback_;
  const IniFile& ini_;
  const std::string& config_;
  QString caption_;
};

}  // namespace k720
