/*
 * Builds the whole menu once in the constructor and keeps pointers to the parts that are retitled
 * or switched later. Port items go straight to the connection page, working directory items to
 * this object's own methods, and About and the test mode leave as signals for the owner to handle.
 * SetModelItemsEnabled then decides which items can be used, while the directory methods report
 * through the feedback interface.
 */
#include "app/window_menu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/app_platform.h"
#include "app/app_texts.h"
#include "app/connection_page.h"
#include "app/dir_dialog.h"
#include "app/modal_box.h"
#include "app/qt_text.h"
#include "base/file_util.h"
#include "base/text.h"

namespace k720::app {

namespace {
// The menu owns the new action; the object name lets it be found later by name.
QAction* Add(QMenu* m, const char* name, const char* caption) {
  QAction* a = m->addAction(Q(caption));
  a->setObjectName(name);
  return a;
}
}  // namespace

// The window becomes the QObject parent and deletes this object with itself. The feedback, ini,
// config and caption are kept as references, so they must outlive the menu.
WindowMenu::WindowMenu(Parts parts)
    : QObject(parts.window),
      window_(parts.window),
      feedback_(parts.feedback),
      ini_(parts.ini),
      config_(parts.config),
      caption_(parts.caption) {
  menu_ = window_->menuBar()->addMenu(Q(txt::kMenuDesign));
  menu_->setObjectName("mn_ecr");
  port_menu_ = menu_->addMenu(Q(txt::kMenuPort));
  port_menu_->setObjectName("mn_portmenu");
  // A submenu and its entry in the parent menu are two objects, so each gets its own name.
  port_menu_->menuAction()->setObjectName("mn_port");
  QAction* open = Add(port_menu_, "mn_portopen", txt::kMenuPortOpen);
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O));
  connect(open, &QAction::triggered, &parts.connection, &ConnectionPage::Connect);
  QAction* close = Add(port_menu_, "mn_portclose", txt::kMenuPortClose);
  close->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
  connect(close, &QAction::triggered, &parts.connection, &ConnectionPage::Disconnect);

  workdir_menu_ = menu_->addMenu(Q(txt::kMenuWorkDir));
  workdir_menu_->setObjectName("mn_workdirmenu");
  workdir_menu_->menuAction()->setObjectName("mn_workdir");
  connect(Add(workdir_menu_, "mn_dirshow", txt::kMenuWorkDirShow), &QAction::triggered, this,
          &WindowMenu::ShowWorkDir);
  connect(Add(workdir_menu_, "mn_dirchange", txt::kMenuWorkDirChange), &QAction::triggered, this,
          &WindowMenu::ChangeWorkDir);
  connect(Add(workdir_menu_, "mn_dirbrowse", txt::kMenuWorkDirBrowse), &QAction::triggered, this,
          &WindowMenu::BrowseWorkDir);

  font_action_ = Add(menu_, "mn_font", txt::kMenuFont);
  font_action_->setEnabled(false);
  about_action_ = Add(menu_, "mn_about", txt::kMenuAbout);
  // A signal connected to a signal: the click is passed on unchanged.
  connect(about_action_, &QAction::triggered, this, &WindowMenu::aboutRequested);
  QMenu* help = menu_->addMenu(Q(txt::kMenuHelp));
  help->setObjectName("mn_helpmenu");
  Add(help, "mn_helpcontents", txt::kMenuHelpContents);
  help_action_ = help->menuAction();
  help_action_->setObjectName("mn_help");
  // Hiding the submenu's entry hides the help with everything in it.
  help_action_->setVisible(false);
  exit_action_ = Add(menu_, "mn_exit", txt::kMenuExit);
  exit_action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
  connect(exit_action_, &QAction::triggered, window_, &QWidget::close);
  QAction* debug = Add(menu_, "mn_debg", txt::kMenuDebug);
  debug->setVisible(false);
  connect(debug, &QAction::triggered, this, &WindowMenu::testModeToggleRequested);
  // A hidden menu item takes no shortcut, so the window holds it.
  auto* debug_key = new QAction(window_);
  debug_key->setObjectName("ac_testmode");
  debug_key->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T));
  debug_key->setShortcutContext(Qt::WindowShortcut);
  connect(debug_key, &QAction::triggered, this, &WindowMenu::testModeToggleRequested);
  // A shortcut works only for an action that has been added to a widget; being the window's child
  // is not enough.
  window_->addAction(debug_key);
}

void WindowMenu::SetTitle(const QString& title) {
  menu_->setTitle(title);
}

QString WindowMenu::title() const {
  return menu_->title();
}

// Disabling a submenu's entry does not disable the actions inside it, so those are switched one by
// one. The test-mode actions are not touched.
void WindowMenu::SetModelItemsEnabled(bool on) {
  for (QAction* a :
       {port_menu_->menuAction(), workdir_menu_->menuAction(), about_action_, help_action_})
    a->setEnabled(on);
  // Their shortcuts go with them.
  for (QAction* a : port_menu_->actions()) a->setEnabled(on);
  for (QAction* a : workdir_menu_->actions()) a->setEnabled(on);
  // Font stays off and exit stays on whatever the argument is.
  font_action_->setEnabled(false);
  exit_action_->setEnabled(true);
}

// The box and the message show the labelled line, but the clipboard gets the bare path. Both
// follow once the box returns.
void WindowMenu::ShowWorkDir() {
  QString dir = QString::fromStdString(base::CurrentDir());
  QString line = Q(txt::kCurrentDir) + ": " + dir;
  ModalBox::Ask(window_, ModalBox::kInformation, caption_, line);
  feedback_.msg_put(ToCp(line));
  AppPlatform::SetClipboardText(dir);
}

// Cancelling the dialog changes nothing. After a choice the process directory is switched first
// and stored second, so a directory that cannot be entered is not written to the configuration.
void WindowMenu::ChangeWorkDir() {
  QString dir;
  if (!DirDialog::Choose(window_, QString::fromStdString(base::CurrentDir()), &dir)) return;
  std::string path = dir.toStdString();
  // Drops one trailing separator, so "/data/" becomes "/data"; the size test keeps a lone "/"
  // whole.
  if (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  if (!base::SetCurrentDir(path)) {
    // Paths are UTF-8 here, while the feedback texts are in code page 1251.
    feedback_.ShowerrWind(base::Utf8ToCp1251(path) + " - " + CpOf(txt::kError));
    return;
  }
  // Stores the directory as read back after the switch, not the typed path. If the write fails,
  // the error is shown but the new directory stays in force, and the message below still follows.
  if (!ini_.Write("Options", "DataPath", base::CurrentDir()))
    feedback_.ShowerrWind(base::Utf8ToCp1251(config_) + " - " + CpOf(txt::kError));
  feedback_.msg_put(CpOf(txt::kCurrentDir) + ": " + base::Utf8ToCp1251(base::CurrentDir()));
}

void WindowMenu::BrowseWorkDir() {
  AppPlatform::OpenFolder(QString::fromStdString(base::CurrentDir()));
}

}  // namespace k720::app
