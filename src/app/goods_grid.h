#pragma once
// The goods grid (DBGrid1): a table view over GoodsModel with a 32-pixel
// title row that draws the sort arrow under the sort column's title, check
// boxes in the five boolean columns (a click anywhere in such a cell, or
// Space on it, toggles it and posts at once), the pick list of Tax, and the
// row marks of the multi-row selection.
//
// Keyboard entry: Tab and Enter post the cell and move to the next one
// (Shift+Tab to the one before), opening its editor with the old text
// selected so that typing replaces it; Insert asks for a new record. A row
// that was posted to stays where it is until the user leaves it; then the
// table's order and filter apply and the cursor goes with the record.
#include <QAbstractItemDelegate>
#include <QTableView>
#include <vector>

namespace k720::app {

class GoodsModel;

class GoodsGrid : public QTableView {
  Q_OBJECT

 public:
  static constexpr int kTitleHeight = 32;
  static constexpr int kArrowTop = 18;  // the arrow's distance from the title's top

  explicit GoodsGrid(QWidget* parent = nullptr);
  using QTableView::edit;

  // Binds the grid to the model and applies the column widths.
  void setGoodsModel(GoodsModel* model);
  GoodsModel* goodsModel() const { return model_; }

  bool isEditing() const { return editing_; }
  // Moves from the cell `from` to the next (or previous) visible cell, to the
  // next row after the last column, and opens its editor where it has one.
  void MoveToNextCell(const QModelIndex& from, bool forward);
  // The navigator's post and cancel: the open editor's text is posted or
  // dropped; false when no editor is open.
  bool PostEdit();
  bool CancelEdit();

  // The multi-row selection (Ctrl, Shift, arrows), off at start; its marks
  // are not the field X.
  void setMultiSelect(bool on);
  bool multiSelect() const { return multi_select_; }
  std::vector<int> MarkedRows() const;

 signals:
  // A click on a column title (not on ordnum's).
  void titleClicked(int column);
  // A right click in a column (its pop-up menu).
  void columnMenuRequested(int column, const QPoint& global_pos);
  void editingChanged(bool editing);
  // The Insert key.
  void insertRequested();

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void dataChanged(const QModelIndex& top_left, const QModelIndex& bottom_right,
                   const QList<int>& roles = QList<int>()) override;

 private:
  void SetEditing(bool on);
  // Once the user is off the held row (and no editor is open), the table's
  // order applies; the cursor stays on its record.
  void ApplyOrderIfLeft();
  void SetCurrent(const QModelIndex& index);

  GoodsModel* model_ = nullptr;
  bool editing_ = false;
  bool multi_select_ = false;
  // A press that the order moved away from under the mouse was handled
  // already; its release does nothing more.
  bool swallow_release_ = false;
  // The current record across a reset of the model.
  int64_t keep_id_ = 0;
  int keep_column_ = 0;
};

}  // namespace k720::app
