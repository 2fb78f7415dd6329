#pragma once
// The page "DataBase": the goods grid over the goods table, its navigator,
// the bottom-bar buttons, the filter panel, the pop-up menus of the columns
// and the save and load menus. The page owns the goods table (through
// GoodsDatabase); its messages and questions go to the window's Feedback,
// its input boxes and file dialogs through GoodsDialogs.
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "base/feedback.h"
#include "goods/goods_database.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPoint;
class QPushButton;
class QToolButton;

namespace k720::app {

class GoodsDialogs;
class GoodsGrid;
class GoodsModel;

class GoodsPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kDefaultMaxTaxGroup = 6;

  explicit GoodsPage(base::Feedback& feedback, QWidget* parent = nullptr);
  ~GoodsPage() override;

  // The working directory; empty (the default) is the process's current one.
  void setWorkDir(const std::string& dir);
  // Where EmptyDB/goods.cds and goodstmp.cds are; default beside the program.
  void setTemplateDir(const std::string& dir);
  // The highest tax group of the model ("Tax" refuses more); 6 at start.
  void setMaxTaxGroup(int max_tax_group) { max_tax_group_ = max_tax_group; }
  int maxTaxGroup() const { return max_tax_group_; }
  // The message of a result code (cp1251), for the price command's 302.
  void setErrorText(goods::GoodsDatabase::ErrorTextFn fn);
  // The dialogs to ask through (not owned); nullptr: the real ones.
  void setDialogs(GoodsDialogs* dialogs);

  goods::GoodsDatabase& database() { return db_; }
  GoodsModel* model() const { return model_; }
  GoodsGrid* grid() const { return grid_; }
  // The top bar (Panel27): the window puts the page buttons here.
  QWidget* topBar() const { return top_bar_; }
  // The side panel (Panel15) of the register operations, shown while
  // "Додаткові параметри" is ticked.
  QWidget* sidePanel() const { return side_panel_; }

 public slots:
  // "Підключити" and "Відключити".
  void Connect();
  void Disconnect();
  // Follows changes made to the table from outside the page.
  void Refresh();
  // Shows the table again after it was closed and opened from outside (an
  // import of goods read from the register).
  void TableReplaced() { AfterOpenOrClose(); }

 signals:
  // The table was opened or closed.
  void tableOpenChanged(bool open);

 private:
  void BuildBottomBar(QWidget* bar);
  void BuildFilterPanel(QWidget* panel);
  void BuildColumnMenus();
  void BuildSaveLoadMenus();
  QMenu* NewMenu(const char* name);
  QAction* AddItem(QMenu* menu, const char* name, const char* caption, const char* hint = nullptr);

  void AfterOpenOrClose();
  void ShowTable();
  void GoFirst();
  void UpdateNavigator();
  void OnTitleClicked(int column);
  void OnColumnMenu(int column, const QPoint& global_pos);
  void OnCurrentRowChanged();

  // Navigator.
  void NavMove(int row);
  void NavInsert();
  void NavDelete();
  void NavEdit();
  void NavPost();
  void NavCancel();

  // Bottom bar.
  void OnFilterButton();
  void OnSaveAs();
  void OnLoadFrom();
  void OnClear();

  // Filter panel.
  void AppendToFilter(const QString& text);
  void OnFilterSwitch(bool on);
  void OnFilterTextChanged();

  // Menu items.
  void OnSetFilterDialog();
  void OnDynamicSelectionFilter();
  void OnColumnCommand(goods::GoodsField field);
  void OnSaveBinary();
  void OnExportCsv();
  void OnImportPlu();
  void OnImportDb();
  void OnImportCsv();

  GoodsDialogs& dialogs();
  std::string WorkDirUtf8() const;

  base::Feedback& feedback_;
  goods::GoodsDatabase db_;
  int max_tax_group_ = kDefaultMaxTaxGroup;
  std::unique_ptr<GoodsDialogs> own_dialogs_;
  GoodsDialogs* dialogs_ = nullptr;
  // A record the navigator inserted and nothing posted yet: cancel drops it.
  int64_t pending_insert_id_ = 0;

  GoodsModel* model_ = nullptr;
  GoodsGrid* grid_ = nullptr;
  QWidget* top_bar_ = nullptr;
  QWidget* side_panel_ = nullptr;
  QWidget* pan_filter_ = nullptr;
  QWidget* navigator_ = nullptr;
  QToolButton* nav_[9] = {};
  QPushButton* bt_filter_ = nullptr;
  QCheckBox* cbfltronoff_ = nullptr;
  QLineEdit* filterstr_ = nullptr;
  QComboBox* field_list_ = nullptr;
  QComboBox* func_list_ = nullptr;
  QMenu* mn_code_ = nullptr;
  QMenu* mn_x_ = nullptr;
  QMenu* mn_price_ = nullptr;
  QMenu* mn_qty_ = nullptr;
  QMenu* mn_tax_ = nullptr;
  QMenu* mn_dep_ = nullptr;
  QMenu* mn_chqty_ = nullptr;
  QMenu* mn_save_ = nullptr;
  QMenu* mn_load_ = nullptr;
};

}  // namespace k720::app
