#pragma once
// The directory dialog (TDirFrm, "Вибір каталога"): a folder tree, a drive
// list below it, the chosen path, "Вибрати" and "Відміна".
#include <QDialog>
#include <optional>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QTreeView;

namespace k720::app {

class DirDialog : public QDialog {
  Q_OBJECT

 public:
  DirDialog(const QString& start, QWidget* parent = nullptr);
  QString chosen() const { return chosen_; }

  // Asks for a folder; false on "Відміна". Scripted (see ModalBox) it takes
  // the next choice queued by the test instead, nullopt standing for "Відміна".
  static bool Choose(QWidget* parent, const QString& start, QString* folder);
  static void setNextChoice(std::optional<QString> folder);

 private:
  void Show(const QString& path);
  QFileSystemModel* model_;
  QTreeView* tree_;
  QComboBox* drives_;
  QLabel* path_;
  QString chosen_;
};

}  // namespace k720::app
