/*
 * Shows goods records in a table that can be filled in cell after cell from the keyboard. The
 * delegate paints cells, opens editors and turns Tab and Enter into a commit followed by a close;
 * the grid's closeEditor then chooses the next cell itself. While the model holds back its order
 * for a record, the grid waits until the cursor leaves that record, then calls Refresh and finds
 * its place again by id, since rows may have moved. An open editor, tracked in editing_, puts that
 * refresh off.
 */
#include "app/goods_grid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <algorithm>
#include <optional>

#include "app/goods_model.h"
#include "goods/goods_field.h"

namespace k720::app {
namespace {

// Column widths: those the page always had, the rest wide enough for their values.
constexpr int kWidths[GoodsModel::kColumnCount] = {24, 20, 80,  169, 64, 46, 35,
                                                   72, 60, 110, 84,  84, 84, 84};

// Titles drawn at the top, the sort arrow centred below them.
class GoodsHeader : public QHeaderView {
 public:
  explicit GoodsHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int section) const override {
    // The base class may change pen, brush or font; restoring them keeps its settings out of the
    // arrow drawn on top.
    painter->save();
    QHeaderView::paintSection(painter, rect, section);
    painter->restore();
    if (!model()) return;
    QString arrow =
        model()->headerData(section, Qt::Horizontal, GoodsModel::kSortArrowRole).toString();
    if (arrow.isEmpty()) return;
    constexpr int w = 10, h = 6;
    // Centres the arrow in the section: with a left edge of 100 and a width of 80 it starts at 100
    // + (80 - 10) / 2 = 135.
    const int left = rect.left() + (rect.width() - w) / 2;
    const int top = rect.top() + GoodsGrid::kArrowTop;
    QPainterPath path;
    // Any text other than "up" that is not empty draws the arrow pointing down.
    if (arrow == QLatin1String("up")) {
      path.moveTo(left + w / 2.0, top);
      path.lineTo(left + w, top + h);
      path.lineTo(left, top + h);
    } else {
      path.moveTo(left, top);
      path.lineTo(left + w, top);
      path.lineTo(left + w / 2.0, top + h);
    }
    path.closeSubpath();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillPath(path, QColor(0, 0, 128));
    painter->restore();
  }
};

// Check boxes in a push-button frame for the boolean columns; the pick list
// "0" … "6" for Tax; at most 48 characters for Name.
class GoodsDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Check columns are drawn entirely here and show no selection or focus; all other columns go to
  // the base class. The box is centred in the cell at the size the current style gives it.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (!GoodsModel::IsCheckColumn(index.column())) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    painter->fillRect(option.rect, option.palette.base());
    QStyleOptionButton frame;
    frame.rect = option.rect.adjusted(1, 1, -1, -1);
    frame.state = QStyle::State_Enabled | QStyle::State_Raised;
    frame.palette = option.palette;
    style->drawPrimitive(QStyle::PE_PanelButtonCommand, &frame, painter, option.widget);
    QStyleOptionButton box;
    box.palette = option.palette;
    const int iw = style->pixelMetric(QStyle::PM_IndicatorWidth, &box, option.widget);
    const int ih = style->pixelMetric(QStyle::PM_IndicatorHeight, &box, option.widget);
    box.rect = QRect(option.rect.left() + (option.rect.width() - iw) / 2,
                     option.rect.top() + (option.rect.height() - ih) / 2, iw, ih);
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    box.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    auto field = GoodsModel::FieldOf(index.column());
    if (field == goods::GoodsField::Tax) {
      auto* combo = new QComboBox(parent);
      // Editable, so a value outside the list can be typed too; setModelData passes the text on as
      // it stands. NoInsert keeps such a text from being added to the list.
      combo->setEditable(true);
      combo->setInsertPolicy(QComboBox::NoInsert);
      for (int i = 0; i <= 6; ++i) combo->addItem(QString::number(i));
      // Its keys arrive at its line edit, not at the combo itself.
      combo->lineEdit()->installEventFilter(const_cast<GoodsDelegate*>(this));
      return combo;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && field == goods::GoodsField::Name)
      line->setMaxLength(goods::kGoodsNameChars);
    return editor;
  }

  // The old text comes selected, so what the user types replaces it.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      combo->setEditText(index.data(Qt::EditRole).toString());
      combo->lineEdit()->selectAll();
      return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      model->setData(index, combo->currentText(), Qt::EditRole);
      return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
  }

 protected:
  // Tab, Shift+Tab and Enter post the cell and move on at once (the default
  // posts Enter later and leaves the next cell closed).
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // For the pick list the event comes from its inner line edit, but commitData and closeEditor
      // need the widget createEditor returned, so the parent combo takes its place.
      QWidget* editor = qobject_cast<QWidget*>(object);
      if (editor && qobject_cast<QComboBox*>(editor->parentWidget()))
        editor = editor->parentWidget();
      const bool shift = key->modifiers() & Qt::ShiftModifier;
      std::optional<EndEditHint> hint;
      switch (key->key()) {
        case Qt::Key_Tab:
          // Shift+Tab can arrive either as Tab with Shift or as Backtab; both go back.
          hint = shift ? EditPreviousItem : EditNextItem;
          break;
        case Qt::Key_Backtab:
          hint = EditPreviousItem;
          break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
          // An open pick list takes its Enter itself.
          if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->view()->isVisible())
            break;
          hint = EditNextItem;
          break;
        default:
          break;
      }
      if (hint && editor) {
        // The commit must come first, as closing gives up the editor and the text in it. The key
        // is then reported as handled, so neither the editor nor the base class acts on it again.
        emit commitData(editor);
        // An error box about the value may have taken the focus and closed it.
        if (editor->isVisible()) emit closeEditor(editor, *hint);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }
};

}  // namespace

GoodsGrid::GoodsGrid(QWidget* parent) : QTableView(parent) {
  setObjectName("DBGrid1");
  auto* header = new GoodsHeader(this);
  header->setObjectName("DBGrid1_titles");
  header->setSectionsClickable(true);
  header->setHighlightSections(false);
  header->setFixedHeight(kTitleHeight);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setStretchLastSection(false);
  setHorizontalHeader(header);
  setItemDelegate(new GoodsDelegate(this));
  verticalHeader()->hide();
  // Fixed row heights: the view never measures rows it does not show.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setWordWrap(false);
  setContextMenuPolicy(Qt::CustomContextMenu);

  // The title of the ordnum column does not answer clicks.
  connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
    if (section != GoodsModel::kOrdnum) emit titleClicked(section);
  });
  // Check cells flip on a completed click and need no editor. Space in keyPressEvent and a click
  // that leaves the held row call Toggle as well.
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (model_ && GoodsModel::IsCheckColumn(index.column())) model_->Toggle(index);
  });
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    // columnAt gives -1 to the right of the last column, where no menu is asked for.
    int column = columnAt(pos.x());
    if (column >= 0) emit columnMenuRequested(column, viewport()->mapToGlobal(pos));
  });
}

void GoodsGrid::setGoodsModel(GoodsModel* model) {
  model_ = model;
  // Must precede the connections below. Slots run in the order they were connected, so on a reset
  // the view first drops its current index and only then does the handler here put the cursor
  // back.
  setModel(model);
  // A reset keeps the current record where it still is among the active ones.
  connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
    const QModelIndex cur = currentIndex();
    keep_id_ = cur.isValid() ? model_->IdAt(cur.row()) : 0;
    keep_column_ = cur.isValid() ? cur.column() : static_cast<int>(GoodsModel::kCode);
  });
  connect(model, &QAbstractItemModel::modelReset, this, [this] {
    // Id 0 stands for no record to return to, and RowOfId gives a negative row for one that is no
    // longer shown. In both cases the cursor is left as the reset made it.
    const int row = keep_id_ != 0 ? model_->RowOfId(keep_id_) : -1;
    keep_id_ = 0;
    if (row >= 0) {
      const QModelIndex index = model_->index(row, keep_column_);
      selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
      scrollTo(index);
    }
  });
  // The given widths, or wider where a title would be cut.
  for (int c = 0; c < GoodsModel::kColumnCount; ++c)
    setColumnWidth(c, std::max(kWidths[c], horizontalHeader()->sectionSizeHint(c)));
}

// The base class can return true without opening an editor, so editing_ is set only when the cell
// really holds an editor widget.
bool GoodsGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  bool started = QTableView::edit(index, trigger, event);
  if (started && indexWidget(index)) SetEditing(true);
  return started;
}

void GoodsGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  const QModelIndex from = currentIndex();
  // A refused value keeps the cursor in its cell.
  const bool next = hint == QAbstractItemDelegate::EditNextItem ||
                    hint == QAbstractItemDelegate::EditPreviousItem;
  // Worked out before the base class closes the editor, because indexWidget no longer finds it
  // afterwards. If the cursor has meanwhile gone to another cell, the widgets differ and no move
  // follows.
  const bool move = next && indexWidget(from) == editor && !(model_ && model_->lastPostRefused());
  // The moves are the grid's own, never the view's.
  QTableView::closeEditor(editor, next ? QAbstractItemDelegate::NoHint : hint);
  // Has to come before the move: ApplyOrderIfLeft does nothing while editing_ is set, and
  // MoveToNextCell may open the next editor, which sets it again.
  SetEditing(false);
  if (move)
    MoveToNextCell(from, hint == QAbstractItemDelegate::EditNextItem);
  else
    ApplyOrderIfLeft();
}

// In multi-select mode only the cursor moves and the marked rows stay marked; otherwise the cell
// becomes the sole selection.
void GoodsGrid::SetCurrent(const QModelIndex& index) {
  selectionModel()->setCurrentIndex(
      index, multi_select_ ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect);
  scrollTo(index);
}

void GoodsGrid::MoveToNextCell(const QModelIndex& from, bool forward) {
  if (!model_ || !from.isValid()) return;
  const int columns = GoodsModel::kColumnCount;
  // Forward from the last column of row 2 leads to the column after kOrdnum in row 3, and backward
  // from there returns. Hidden columns are stepped over, and the step limit ends the search even
  // if every column is hidden.
  int row = from.row(), column = from.column();
  // The next visible column after ordnum's, across the end of the row.
  for (int step = 0; step < columns; ++step) {
    column += forward ? 1 : -1;
    if (column >= columns) {
      column = GoodsModel::kOrdnum + 1;
      ++row;
    } else if (column <= GoodsModel::kOrdnum) {
      column = columns - 1;
      --row;
    }
    if (!isColumnHidden(column)) break;
  }
  if (row < 0 || row >= model_->rowCount()) {
    // Past the first or the last record: the cursor stays.
    ApplyOrderIfLeft();
    return;
  }
  // The id is taken before the order can change. If record 70 is in row 5 and the refresh moves it
  // to row 2, the cursor follows it to row 2 in the same column. Within one row no refresh is
  // needed.
  const int64_t id = model_->IdAt(row);
  SetCurrent(model_->index(row, column));
  if (row != from.row()) {
    // The row is left: the order applies now and the cursor keeps its record.
    ApplyOrderIfLeft();
    const int moved = model_->RowOfId(id);
    // The target record is no longer shown after the refresh, so no editor opens.
    if (moved < 0) return;
    SetCurrent(model_->index(moved, column));
  }
  const QModelIndex target = currentIndex();
  if (model_->flags(target) & Qt::ItemIsEditable) edit(target);
}

// Refreshes only if an order is being held, no editor is open and the cursor is off the held
// record. Being without a current cell counts as having left it. Callers may therefore invoke it
// after any move without checking first.
void GoodsGrid::ApplyOrderIfLeft() {
  if (!model_ || editing_ || !model_->held()) return;
  const QModelIndex cur = currentIndex();
  if (cur.isValid() && model_->IdAt(cur.row()) == model_->heldId()) return;
  model_->Refresh();
}

// The queued call tests everything again when it runs, so a cursor that has returned to the held
// record by then causes no refresh. Moves within a row queue nothing.
void GoodsGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // Off the held row by the arrows or the navigator: once this event is done.
  if (model_ && model_->held() && current.row() != previous.row())
    QMetaObject::invokeMethod(this, &GoodsGrid::ApplyOrderIfLeft, Qt::QueuedConnection);
}

void GoodsGrid::keyPressEvent(QKeyEvent* event) {
  if (!model_) return QTableView::keyPressEvent(event);
  const QModelIndex cur = currentIndex();
  // Keypad keys carry an extra modifier; without removing it, Enter on the keypad would fail the
  // comparisons below.
  const auto mods = event->modifiers() & ~Qt::KeypadModifier;
  switch (event->key()) {
    case Qt::Key_Insert:
      if (mods == Qt::NoModifier) {
        emit insertRequested();
        return;
      }
      break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (cur.isValid() && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
        // Only Tab with Shift and Backtab go back. Enter moves forward with or without Shift, as
        // it does inside an editor.
        const bool back = event->key() == Qt::Key_Backtab ||
                          (event->key() == Qt::Key_Tab && mods == Qt::ShiftModifier);
        MoveToNextCell(cur, !back);
        return;
      }
      break;
    case Qt::Key_Space:
      // Handled here because AnyKeyPressed would otherwise let the base class treat Space as a
      // request to edit.
      if (cur.isValid() && mods == Qt::NoModifier && GoodsModel::IsCheckColumn(cur.column())) {
        model_->Toggle(cur);
        return;
      }
      break;
    default:
      break;
  }
  QTableView::keyPressEvent(event);
}

void GoodsGrid::mousePressEvent(QMouseEvent* event) {
  // Clears a flag left over from a press whose release never arrived, so that it cannot swallow
  // the release of this one.
  swallow_release_ = false;
  const QModelIndex at = indexAt(event->position().toPoint());
  if (model_ && model_->held() && at.isValid() && model_->IdAt(at.row()) != model_->heldId() &&
      event->button() == Qt::LeftButton && !editing_) {
    // Leaving the held row: the order applies first, then the click acts on
    // the record it was meant for, wherever that went.
    const int64_t id = model_->IdAt(at.row());
    const int column = at.column();
    model_->Refresh();
    // Say the click hit record 42 in row 6 and the refresh put it in row 4: the cursor goes to row
    // 4, and a check cell is toggled there directly, as no clicked signal will follow. If the
    // record is gone, the click has no further effect.
    const int row = model_->RowOfId(id);
    // Still under the mouse: the click goes on as any other.
    if (row == at.row()) return QTableView::mousePressEvent(event);
    if (row >= 0) {
      setFocus(Qt::MouseFocusReason);
      SetCurrent(model_->index(row, column));
      if (GoodsModel::IsCheckColumn(column)) model_->Toggle(model_->index(row, column));
    }
    // The base class did not see this press, so mouseReleaseEvent must keep the matching release
    // from it too.
    swallow_release_ = true;
    event->accept();
    return;
  }
  QTableView::mousePressEvent(event);
}

// Emits only on a real change. Moving from one open editor to the next still reports off and then
// on, because closeEditor ends the first before the second opens.
void GoodsGrid::SetEditing(bool on) {
  if (editing_ == on) return;
  editing_ = on;
  emit editingChanged(on);
}

// Returns whether an editor was open, not whether the model took the value. NoHint closes it
// without moving to another cell.
bool GoodsGrid::PostEdit() {
  QWidget* editor = editing_ ? indexWidget(currentIndex()) : nullptr;
  if (!editor) return false;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
  return true;
}

// Nothing is committed, so the typed text is dropped and the model keeps its value.
bool GoodsGrid::CancelEdit() {
  QWidget* editor = editing_ ? indexWidget(currentIndex()) : nullptr;
  if (!editor) return false;
  closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
  return true;
}

void GoodsGrid::setMultiSelect(bool on) {
  multi_select_ = on;
  // Marks of the previous mode go first: a single selected cell is not a whole row, so MarkedRows
  // would not count it.
  clearSelection();
  setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

std::vector<int> GoodsGrid::MarkedRows() const {
  std::vector<int> rows;
  if (!multi_select_ || !selectionModel()) return rows;
  // selectedRows promises no order, so the rows are sorted: marking 7 and then 2 gives 2, 7.
  // Outside multi-select mode the list is empty even if a cell is selected.
  for (const QModelIndex& i : selectionModel()->selectedRows()) rows.push_back(i.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

void GoodsGrid::dataChanged(const QModelIndex& top_left, const QModelIndex& bottom_right,
                            const QList<int>& roles) {
  // A repaint of the table must not put the stored value back into an editor
  // the user is typing in.
  if (editing_) {
    viewport()->update();
    return;
  }
  QTableView::dataChanged(top_left, bottom_right, roles);
}

void GoodsGrid::mouseReleaseEvent(QMouseEvent* event) {
  // The flag covers one release only, the one that belongs to the press handled by the grid
  // itself.
  if (swallow_release_) {
    swallow_release_ = false;
    event->accept();
  } else {
    QTableView::mouseReleaseEvent(event);
  }
  viewport()->update();
}

}  // namespace k720::app
