/*
 * Adds a working directory submenu to a menu it is given and handles its three items itself. Each
 * handler asks for the current directory afresh, so a change made elsewhere in the process is
 * seen. Results and errors go to the feedback interface in code page 1251.
 */
#include "app/work_dir_menu.h"

#include <QAction>
#include <QMenu>

#include "app/app_platform.h"
#include "app/app_texts.h"
#include "app/dir_dialog.h"
#include "app/modal_box.h"
#include "app/qt_text.h"
#include "base/file_util.h"
#include "base/text.h"

namespace k720 {

// The submenu belongs to parent_menu and this object to the window. The caption is copied, but
// feedback, ini and config are references and must live as long as this object.
WorkDirMenu::WorkDirMenu(QMenu* parent_menu, QWidget* window, Feedback& feedback,
                         const IniFile& ini, const std::string& config, const QString& caption)
    : QObject(window),
      menu_(parent_menu->addMenu(Q(txt::kMenuWorkDir))),
      window_(window),
      feedback_(feedback),
      ini_(ini),
      config_(config),
      caption_(caption) {
  menu_->setObjectName("mn_workdirmenu");
  menu_->menuAction()->setObjectName("mn_workdir");
  // Takes the handler as a member pointer, so name, text and action are tied together in one
  // place.
  auto add = [this](const char* name, const char* text, void (WorkDirMenu::*slot)()) {
    QAction* a = menu_->addAction(Q(text));
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, slot);
  };
  add("mn_dirshow", txt::kMenuWorkDirShow, &WorkDirMenu::ShowWorkDir);
  add("mn_dirchange", txt::kMenuWorkDirChange, &WorkDirMenu::ChangeWorkDir);
  add("mn_dirbrowse", txt::kMenuWorkDirBrowse, &WorkDirMenu::BrowseWorkDir);
}

void WorkDirMenu::ShowWorkDir() {
  QString dir = QString::fromStdString(CurrentDir());
  QString line = Q(txt::kCurrentDir) + ": " + dir;
  ModalBox::Ask(window_, ModalBox::kInformation, caption_, line);
  feedback_.msg_put(ToCp(line));
  AppPlatform::SetClipboardText(dir);
}

// A cancelled dialog or a failed switch returns before anything is stored.
void WorkDirMenu::ChangeWorkDir() {
  QString dir;
  if (!DirDialog::Choose(window_, QString::fromStdString(CurrentDir()), &dir)) return;
  std::string path = dir.toStdString();
  // "/work/" becomes "/work", while "/" is kept.
  if (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  if (!SetCurrentDir(path)) {
    feedback_.ShowerrWind(Utf8ToCp1251(path) + " - " + CpOf(txt::kError));
    return;
  }
  // A failed write is reported without undoing the switch.
  if (!ini_.Write("Options", "DataPath", CurrentDir()))
    feedback_.ShowerrWind(Utf8ToCp1251(config_) + " - " + CpOf(txt::kError));
  feedback_.msg_put(CpOf(txt::kCurrentDir) + ": " + Utf8ToCp1251(CurrentDir()));
}

void WorkDirMenu::BrowseWorkDir() {
  AppPlatform::OpenFolder(QString::fromStdString(CurrentDir()));
}

}  // namespace k720
