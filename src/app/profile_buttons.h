#pragma once
// The pages' "Зберегти" and "Завантажити" (pages A, C, D, E), the goods page's
// pair and its pop-up menu mnDBProfile, on the profile store. The buttons are
// found by their names in the window; the operations run on the window's
// thread (they never talk to the register).
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "base/feedback.h"
#include "profiles/page_fields.h"
#include "settings/block_view.h"
#include "settings/ecr_status.h"

class QMenu;
class QTabWidget;
class QWidget;

namespace k720::app {

class GoodsDialogs;
class GoodsPage;
class ReceiptPage;
class SettingsPage;

class ProfileButtons : public QObject {
  Q_OBJECT

 public:
  struct Pages {
    QWidget* window = nullptr;                 // holds the buttons bt_savepgA .. bt_loadpgE
    QTabWidget* tabs = nullptr;                // its caption names the page in the log
    settings::BlockView* view = nullptr;       // the identification and status controls
    std::function<const settings::infstatus&()> status;  // the last status read
    SettingsPage* settings = nullptr;
    ReceiptPage* receipt = nullptr;
    GoodsPage* goods = nullptr;
  };

  ProfileButtons(Pages pages, base::Feedback& feedback, QObject* parent = nullptr);
  ~ProfileButtons() override;

  // The open dialog asks through these (not owned); nullptr: the real one.
  void setDialogs(GoodsDialogs* dialogs) { dialogs_ = dialogs; }
  QMenu* mnDBProfile() const { return menu_; }

  void Save(profiles::ProfilePage page);
  // Asks for the archive first; a cancelled dialog changes nothing.
  void Load(profiles::ProfilePage page);

 private:
  std::optional<std::string> ChooseArchive();
  std::string Caption() const;

  Pages pages_;
  base::Feedback& fb_;
  GoodsDialogs* dialogs_ = nullptr;
  std::unique_ptr<GoodsDialogs> own_dialogs_;
  QMenu* menu_ = nullptr;
};

}  // namespace k720::app
