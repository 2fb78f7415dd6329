#pragma once
// The goods grid (DBGrid1): a table view over GoodsModel with a 32-pixel
// title row that draws the sort arrow under the sort column's title, check
// boxes in the five boolean columns (a click anywhere in such a cell toggles
// it and posts at once), the pick list of Tax, and the row marks of the
// multi-row selection.
#include <QAbstractItemDelegate>
#include <QTableView>
#include <vector>

namespace k720 {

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

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dataChanged(const QModelIndex& top_left, const QModelIndex& bottom_right,
                   const QList<int>& roles = QList<int>()) override;

 private:
  void SetEditing(bool on);

  GoodsModel* model_ = nullptr;
  bool editing_ = false;
  bool multi_select_ = false;
};

}  // namespace k720
