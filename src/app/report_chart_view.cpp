/*
 * Draws report totals as a bar chart, by hour or by department. ShowHours() and ShowDepartments()
 * turn the records into category labels and parallel value lists, and Draw() replaces the whole
 * previous chart with them. setLabels() and setValues() read back from the chart's own series, so
 * they reflect what is drawn and not a stored copy.
 */
#include "app/report_chart_view.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>
#include <algorithm>

#include "app/qt_text.h"
#include "app/reports_page_texts.h"
#include "reports/report_reader.h"

namespace k720::app {

namespace {
// Amounts arrive as whole hundredths: 12345 becomes 123.45.
qreal Units(int64_t hundredths) {
  return static_cast<qreal>(hundredths) / 100.0;
}
}  // namespace

ReportChartView::ReportChartView(QWidget* parent) : QChartView(parent) {
  setObjectName("ChartRep");
  setRenderHint(QPainter::Antialiasing);
  setMinimumWidth(260);
  chart()->legend()->setAlignment(Qt::AlignBottom);
}

void ReportChartView::ShowHours(const std::vector<reports::HourTotal>& hours) {
  QStringList categories;
  QList<qreal> turnover;
  for (const reports::HourTotal& h : hours) {
    // Hours are counted from 1 in the records and labelled by their start: 1 becomes "00" and 24
    // becomes "23".
    categories << QStringLiteral("%1").arg(h.hour - 1, 2, 10, QLatin1Char('0'));
    turnover << Units(h.turnover);
  }
  Draw(Q(rtxt::kChartHours), categories, {{Q(rtxt::kChartTurnover), turnover}});
}

void ReportChartView::ShowDepartments(const std::vector<reports::DepartmentTotal>& departments) {
  QStringList categories;
  QList<qreal> sales, returns;
  for (const reports::DepartmentTotal& d : departments) {
    categories << QString::number(d.department);
    sales << Units(d.sales);
    returns << Units(d.returns);
  }
  Draw(Q(rtxt::kChartDepartments), categories,
       {{Q(rtxt::kChartSales), sales}, {Q(rtxt::kChartReturns), returns}});
}

void ReportChartView::Draw(const QString& title, const QStringList& categories,
                           const QList<QPair<QString, QList<qreal>>>& sets) {
  QChart* c = chart();
  c->removeAllSeries();
  // removeAllSeries() deletes the series, but removeAxis() hands the axis back to the caller, so
  // it has to be deleted here or it would leak with each redraw. axes() returns a separate list,
  // which allows removal inside the loop.
  for (QAbstractAxis* axis : c->axes()) {
    c->removeAxis(axis);
    delete axis;
  }
  categories_ = categories;
  c->setTitle(title);
  auto* series = new QBarSeries;
  // Starting at zero means negative values do not move the upper end of the axis.
  qreal top = 0;
  for (const auto& [label, values] : sets) {
    auto* set = new QBarSet(label);
    for (qreal v : values) {
      *set << v;
      top = std::max(top, v);
    }
    series->append(set);
  }
  c->addSeries(series);
  auto* x = new QBarCategoryAxis;
  x->append(categories);
  // Two digits a bar fit only upright when all 24 hours are drawn.
  x->setLabelsAngle(categories.size() > 12 ? -90 : 0);
  // An axis must belong to the chart before a series can be attached to it, and the series must
  // have been added as well.
  c->addAxis(x, Qt::AlignBottom);
  series->attachAxis(x);
  auto* y = new QValueAxis;
  // With no data or only zeros the axis runs from 0 to 1 instead of having no height. The rounding
  // to nice numbers works on this range, so it has to follow.
  y->setRange(0, top > 0 ? top : 1);
  y->applyNiceNumbers();
  y->setLabelFormat(QStringLiteral("%.0f"));
  c->addAxis(y, Qt::AlignLeft);
  series->attachAxis(y);
  // A single set is explained by the title, so the hours chart has no legend; the departments
  // chart has two sets and shows it.
  c->legend()->setVisible(sets.size() > 1);
}

QStringList ReportChartView::setLabels() const {
  QStringList labels;
  for (QAbstractSeries* s : chart()->series())
    if (auto* bars = qobject_cast<QBarSeries*>(s))
      for (QBarSet* set : bars->barSets()) labels << set->label();
  return labels;
}

// The outer list has the same order as setLabels(), so entry i holds the values of label i.
QList<QList<qreal>> ReportChartView::setValues() const {
  QList<QList<qreal>> out;
  for (QAbstractSeries* s : chart()->series())
    if (auto* bars = qobject_cast<QBarSeries*>(s))
      for (QBarSet* set : bars->barSets()) {
        QList<qreal> v;
        for (int i = 0; i < set->count(); ++i) v << set->at(i);
        out << v;
      }
  return out;
}

}  // namespace k720::app
