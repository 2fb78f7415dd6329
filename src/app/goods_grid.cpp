#include "app/goods_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <algorithm>

#include "app/goods_model.h"
#include "goods/goods_field.h"

namespace k720 {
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
    painter->save();
    QHeaderView::paintSection(painter, rect, section);
    painter->restore();
    if (!model()) return;
    QString arrow =
        model()->headerData(section, Qt::Horizontal, GoodsModel::kSortArrowRole).toString();
    if (arrow.isEmpty()) return;
    constexpr int w = 10, h = 6;
    const int left = rect.left() + (rect.width() - w) / 2;
    const int top = rect.top() + GoodsGrid::kArrowTop;
    QPainterPath path;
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
    if (field == GoodsField::Tax) {
      auto* combo = new QComboBox(parent);
      combo->setEditable(true);
      combo->setInsertPolicy(QComboBox::NoInsert);
      for (int i = 0; i <= 6; ++i) combo->addItem(QString::number(i));
      return combo;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && field == GoodsField::Name)
      line->setMaxLength(kGoodsNameChars);
    return editor;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      combo->setEditText(index.data(Qt::EditRole).toString());
      return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      model->setData(index, combo->currentText(), Qt::EditRole);
      return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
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

  connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
    if (section != GoodsModel::kOrdnum) emit titleClicked(section);
  });
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (model_ && GoodsModel::IsCheckColumn(index.column())) model_->Toggle(index);
  });
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    int column = columnAt(pos.x());
    if (column >= 0) emit columnMenuRequested(column, viewport()->mapToGlobal(pos));
  });
}

void GoodsGrid::setGoodsModel(GoodsModel* model) {
  model_ = model;
  setModel(model);
  for (int c = 0; c < GoodsModel::kColumnCount; ++c) setColumnWidth(c, kWidths[c]);
}

bool GoodsGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  bool started = QTableView::edit(index, trigger, event);
  if (started && indexWidget(index)) SetEditing(true);
  return started;
}

void GoodsGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  QTableView::closeEditor(editor, hint);
  SetEditing(false);
}

void GoodsGrid::SetEditing(bool on) {
  if (editing_ == on) return;
  editing_ = on;
  emit editingChanged(on);
}

bool GoodsGrid::PostEdit() {
  QWidget* editor = editing_ ? indexWidget(currentIndex()) : nullptr;
  if (!editor) return false;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
  return true;
}

bool GoodsGrid::CancelEdit() {
  QWidget* editor = editing_ ? indexWidget(currentIndex()) : nullptr;
  if (!editor) return false;
  closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
  return true;
}

void GoodsGrid::setMultiSelect(bool on) {
  multi_select_ = on;
  clearSelection();
  setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

std::vector<int> GoodsGrid::MarkedRows() const {
  std::vector<int> rows;
  if (!multi_select_ || !selectionModel()) return rows;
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
  QTableView::mouseReleaseEvent(event);
  viewport()->update();
}

}  // namespace k720
