#pragma once
// The report grid of the reports page (StringGrid1) with its tools: grid
// lines, row height, rows and columns, auto-size, hide, clear, and the three
// exports (text padded to the column widths, CSV, clipboard). The grid's
// content is a ReportGrid; readers fill a copy of it and hand it back.
#include <QWidget>
#include <functional>
#include <string>

#include "base/feedback.h"
#include "reports/report_grid.h"

class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class QSplitter;
class QTableView;

namespace k720::reports {
struct ReaderContext;
}  // namespace k720::reports

namespace k720::app {

class GoodsDialogs;
class ReportGridModel;

class ReportGridView : public QWidget {
  Q_OBJECT

 public:
  explicit ReportGridView(base::Feedback& feedback, QWidget* parent = nullptr);
  ~ReportGridView() override;

  // The file dialogs to ask through (not owned).
  void setDialogs(GoodsDialogs* dialogs) { dialogs_ = dialogs; }

  const reports::ReportGrid& grid() const { return grid_; }
  // The grid replaced as a whole (a reader's result), then shown.
  void Replace(reports::ReportGrid grid);
  // Shows the grid after a change made to it in place.
  void Show();
  // A change to the grid in place, then shown.
  void Edit(const std::function<void(reports::ReportGrid&)>& change);

  // A reader's context over `scratch` with the tools' settings: the "Всі"
  // box, the current column and the grid font's text widths.
  void Prepare(reports::ReaderContext& cx) const;

  // CurrentFile: proposes the export names and is updated by them (UTF-8).
  const std::string& currentFile() const { return current_file_; }
  void setCurrentFile(const std::string& file) { current_file_ = file; }

  // The current cell in grid terms: row 1 is the first row under the header.
  int currentRow() const;
  int currentColumn() const;
  bool allColumns() const;
  reports::ReportGrid::TextWidth measure() const;
  QTableView* table() const { return StringGrid1; }
  // A widget beside the table (the chart), sharing the width with it.
  void SetSideWidget(QWidget* side);
  // Gives the side widget its share of the width when it is shown.
  void ShareWidth();

  // --- the tools ---
  void ClearGrid();
  void InsertRow();
  void DeleteRow();
  void AddColumn();
  void DeleteColumn();
  void ClearColumn();
  void AutoSize();
  void HideColumns();
  void ApplyRowHeight();
  void SaveText();
  void SaveCsv();
  void SaveClipboard();

  QTableView* StringGrid1;
  QCheckBox* cb_grdlinsg1;
  QComboBox* ComboBox1;
  QCheckBox* CBoxSG1;
  QMenu* mn_SaveRep;

 signals:
  // "Очистити" emptied the grid.
  void cleared();

 private:
  void ApplyWidths();
  std::string PathOf(const QString& chosen) const;

  base::Feedback& feedback_;
  GoodsDialogs* dialogs_ = nullptr;
  reports::ReportGrid grid_;
  ReportGridModel* model_;
  std::string current_file_;
  bool applying_widths_ = false;
  QSplitter* splitter_ = nullptr;
};

}  // namespace k720::app
