#pragma once
// The marks "Порівняти" leaves on a page: every control whose value the
// register holds otherwise gets the dynamic property "differs" (coloured) and
// the register's value in its tooltip. A mark goes when the user edits its
// control, or when the page clears them all (a read, a send, a load).
#include <QObject>
#include <QString>
#include <map>
#include <tuple>
#include <vector>

#include "profiles/page_diff.h"
#include "profiles/page_fields.h"

class QTableWidget;
class QWidget;

namespace k720::app {

class DiffMarks : public QObject {
  Q_OBJECT

 public:
  static constexpr char kProperty[] = "differs";

  // page: holds the controls named as the page file's lines.
  DiffMarks(QWidget* page, profiles::ProfilePage which);

  // Replaces the marks; returns how many controls (grid cells count one
  // each) now carry one.
  int Mark(const std::vector<profiles::LineDifference>& diffs);
  void Clear();
  int count() const { return static_cast<int>(widgets_.size() + cells_.size()); }
  // A grid cell (row from 0, column from 1) carries a mark.
  bool CellMarked(const QTableWidget* grid, int row, int column) const;

 private:
  struct Saved {
    QString tip;
    QString style;
  };
  using CellKey = std::tuple<QTableWidget*, int, int>;

  void Watch();
  void MarkWidget(QWidget* w, const QString& tip);
  void MarkCell(QTableWidget* grid, int row, int column, const QString& tip);
  void Unmark(QWidget* w);
  void UnmarkCell(const CellKey& key);
  QString Shown(const profiles::FieldSpec& field, QWidget* w, const std::string& value) const;

  QWidget* page_;
  profiles::ProfilePage which_;
  std::map<QWidget*, Saved> widgets_;
  std::map<CellKey, QString> cells_;  // the cell's tooltip before
  bool marking_ = false;
};

}  // namespace k720::app
