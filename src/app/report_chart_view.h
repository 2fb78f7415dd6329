#pragma once
// A bar chart beside the report grid: the turnover by hour of the X6 report,
// or the sales and returns by department of the X2 report.
#include <QStringList>
#include <QtCharts/QChartView>
#include <vector>

namespace k720::reports {
struct DepartmentTotal;
struct HourTotal;
}  // namespace k720::reports

namespace k720::app {

class ReportChartView : public QChartView {
  Q_OBJECT

 public:
  explicit ReportChartView(QWidget* parent = nullptr);

  // The 24 hours of x6.bin, each bar the hour's turnover.
  void ShowHours(const std::vector<reports::HourTotal>& hours);
  // The departments of x2.bin that the grid lists: sales and returns.
  void ShowDepartments(const std::vector<reports::DepartmentTotal>& departments);

  // What the chart draws: its categories and, per bar set, its label and values
  // in currency units.
  QStringList categories() const { return categories_; }
  QStringList setLabels() const;
  QList<QList<qreal>> setValues() const;

 private:
  void Draw(const QString& title, const QStringList& categories,
            const QList<QPair<QString, QList<qreal>>>& sets);
  QStringList categories_;
};

}  // namespace k720::app
