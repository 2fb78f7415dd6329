/*
 * Lets the user pick one folder and hands its path back as text. The path label is the state the
 * parts share: the drive list, the tree's cursor and the start folder each write to it through
 * Show, and the choose button copies its text to chosen_ before accepting. Choose wraps the whole
 * run, or takes an answer from a queue when ModalBox is scripted.
 */
#include "app/dir_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>
#include <deque>

#include "app/app_texts.h"
#include "app/modal_box.h"
#include "app/qt_text.h"

namespace k720::app {

namespace {
// Answers are used up in the order they were queued; a nullopt entry takes its turn like any
// other.
std::deque<std::optional<QString>> g_choices;
}

DirDialog::DirDialog(const QString& start, QWidget* parent) : QDialog(parent) {
  setObjectName("DirFrm");
  setWindowTitle(Q(txt::kDirCaption));
  resize(420, 460);
  auto* folders = new QLabel(Q(txt::kDirFolders), this);
  path_ = new QLabel(this);
  path_->setObjectName("lb_dirpath");
  model_ = new QFileSystemModel(this);
  model_->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
  model_->setRootPath(QString());
  tree_ = new QTreeView(this);
  tree_->setObjectName("DirectoryListBox1");
  tree_->setModel(model_);
  for (int c = 1; c < model_->columnCount(); ++c) tree_->hideColumn(c);
  tree_->header()->hide();
  drives_ = new QComboBox(this);
  drives_->setObjectName("DriveComboBox1");
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
    if (v.isValid() && v.isReady()) drives_->addItem(v.rootPath());
  // findText gives -1 for a missing entry, so the root is added only where the mounted volumes did
  // not list it.
  if (drives_->findText(QDir::rootPath()) < 0) drives_->insertItem(0, QDir::rootPath());
  auto* choose = new QPushButton(Q(txt::kDirChoose), this);
  choose->setObjectName("bt_dirchoose");
  auto* cancel = new QPushButton(Q(txt::kDirCancel), this);
  cancel->setObjectName("bt_dircancel");

  // Connected after the list is filled, so the first drive becoming current during addItem does
  // not move the tree.
  connect(drives_, &QComboBox::currentTextChanged, this, [this](const QString& root) {
    tree_->setCurrentIndex(model_->index(root));
    Show(root);
  });
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& i) { Show(model_->filePath(i)); });
  connect(choose, &QPushButton::clicked, this, [this] {
    chosen_ = path_->text();
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(choose);
  buttons->addWidget(cancel);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(folders);
  lay->addWidget(path_);
  lay->addWidget(tree_, 1);
  lay->addWidget(drives_);
  lay->addLayout(buttons);

  QModelIndex at = model_->index(start);
  tree_->setCurrentIndex(at);
  tree_->scrollTo(at);
  // Sets the label even if start has no index in the model and the tree therefore reports no
  // change.
  Show(start);
}

void DirDialog::Show(const QString& path) {
  path_->setText(QDir::toNativeSeparators(path));
}

bool DirDialog::Choose(QWidget* parent, const QString& start, QString* folder) {
  if (ModalBox::scripted()) {
    // An empty queue counts as a cancel, so a scripted run never opens the dialog.
    if (g_choices.empty()) return false;
    std::optional<QString> c = g_choices.front();
    g_choices.pop_front();
    if (!c) return false;
    *folder = *c;
    return true;
  }
  DirDialog dlg(start, parent);
  // Centred on the main window.
  if (parent) dlg.move(parent->geometry().center() - dlg.rect().center());
  if (dlg.exec() != QDialog::Accepted || dlg.chosen().isEmpty()) return false;
  *folder = dlg.chosen();
  return true;
}

void DirDialog::setNextChoice(std::optional<QString> folder) {
  g_choices.push_back(folder);
}

}  // namespace k720::app
