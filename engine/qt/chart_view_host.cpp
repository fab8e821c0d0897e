/*
 * Turns chart options into a QtCharts chart inside a frame widget. makeOrUpdateChart creates the
 * host on a node's first sync and later passes it new options. The frame stores them, makes its
 * QChartView at its first show event, and from then on replaces the whole chart when the compared
 * options differ. ChartBuilder goes over the series once, adding them and gathering category names
 * and the value range, and then makes the shared axes from what it gathered.
 */
#include "engine/qt/chart_view_host.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QPieSeries>
#include <QPieSlice>
#include <QResizeEvent>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "engine/qt/qt_style.h"
#include "engine/qt/renderer.h"

namespace engine {

namespace {

bool sameSeries(const std::vector<ChartSeries>& a, const std::vector<ChartSeries>& b) {
  // With both ends given, lists of different length compare unequal and neither is read past its
  // end.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ChartSeries& x, const ChartSeries& y) {
    return x.name == y.name && x.kind == y.kind && x.points == y.points && x.color == y.color;
  });
}

// Decides whether a shown chart is rebuilt. An option that ChartBuilder reads must be compared
// here too, or a change in that option alone would not reach the screen.
bool sameChart(const ChartOptions& a, const ChartOptions& b) {
  return a.title == b.title && sameSeries(a.series, b.series) && a.showLegend == b.showLegend && a.showLabels == b.showLabels &&
         a.labelsInside == b.labelsInside && a.showValueAxis == b.showValueAxis && a.showGridLines == b.showGridLines &&
         a.tooltipOnTap == b.tooltipOnTap && a.barWidthFraction == b.barWidthFraction && a.startAngle == b.startAngle &&
         a.endAngle == b.endAngle && a.innerRadiusFraction == b.innerRadiusFraction;
}

// What a tap on a point shows: its label and its value.
QString tipOf(const ChartPoint& point) { return toQString(point.label) + " : " + QString::number(point.value); }

// The tip beside the pointer, over the chart's own widget.
void showTip(QWidget* over, const QString& text) { QToolTip::showText(QCursor::pos(), text, over); }

bool isRound(ChartKind kind) { return kind == ChartKind::pie || kind == ChartKind::doughnut; }

QAbstractSeries* pieOf(const ChartSeries& series, const ChartOptions& options, QWidget* tipsOver) {
  auto* pie = new QPieSeries();
  pie->setName(toQString(series.name));
  // Qt measures the hole against the plot area, as it does the pie: a share of the pie's own
  // radius is a share of its size.
  if (series.kind == ChartKind::doughnut) pie->setHoleSize(pie->pieSize() * std::clamp(options.innerRadiusFraction, 0.0, 0.95));
  // Angles run clockwise from twelve o'clock, as the options give them.
  pie->setPieStartAngle(options.startAngle);
  // An end that is not past the start runs on into the next turn: 270 to 90 becomes 270 to 450,
  // the upper half, and 0 to 0 becomes 0 to 360, the whole pie.
  pie->setPieEndAngle(options.endAngle > options.startAngle ? options.endAngle : options.endAngle + 360);
  for (const auto& point : series.points) {
    // The slice's label prefers the point's value text, while its tip is made from the plain label
    // and the number.
    QPieSlice* slice = pie->append(toQString(point.valueText.value_or(point.label)), point.value);
    if (point.color) slice->setBrush(toQColor(*point.color));
    // A slice of zero has no area, so its label is left out.
    slice->setLabelVisible(options.showLabels && point.value > 0);
    if (options.labelsInside) slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
    slice->setBorderColor(Qt::white);
    if (options.tooltipOnTap)
      QObject::connect(slice, &QPieSlice::clicked, slice, [tipsOver, tip = tipOf(point)] { showTip(tipsOver, tip); });
  }
  return pie;
}

// Columns (or horizontal bars) of one series whose points each have a colour: one set per point,
// stacked, so that each category shows its own colour.
QAbstractBarSeries* colouredBarsOf(const ChartSeries& series, bool horizontal, const ChartOptions& options, QWidget* tipsOver) {
  QAbstractBarSeries* bars = horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries())
                                        : static_cast<QAbstractBarSeries*>(new QStackedBarSeries());
  const auto n = series.points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto& point = series.points[i];
    auto* set = new QBarSet(toQString(point.label));
    // Point i has its value in category i and zero elsewhere: values 3, 5, 2 give the sets
    // (3,0,0), (0,5,0) and (0,0,2). Zeros add no height to a stack, so each column is one set at
    // its full value. Since a set stands for one point, its tip needs no category index.
    for (std::size_t j = 0; j < n; ++j) *set << (i == j ? point.value : 0.0);
    // The point's own colour wins, then the series' colour, then blue.
    set->setColor(toQColor(point.color.value_or(series.color.value_or(Colors::blue))));
    set->setBorderColor(set->color());
    if (options.tooltipOnTap)
      QObject::connect(set, &QBarSet::clicked, set, [tipsOver, tip = tipOf(point)](int) { showTip(tipsOver, tip); });
    bars->append(set);
  }
  return bars;
}

// Entry i belongs to point i, which lets the click handlers use a category or a rounded x as the
// index. The handlers keep their own copy of the list and so do not depend on the options
// afterwards.
QStringList tipsOf(const ChartSeries& series) {
  QStringList tips;
  for (const auto& point : series.points) tips << tipOf(point);
  return tips;
}

// Tips of every column of one set, by category.
void tipColumns(QBarSet* set, const ChartSeries& series, QWidget* tipsOver) {
  QObject::connect(set, &QBarSet::clicked, set, [tipsOver, tips = tipsOf(series)](int index) {
    if (index >= 0 && index < tips.size()) showTip(tipsOver, tips[index]);
  });
}

void styleBars(QAbstractBarSeries& bars, const ChartOptions& options) {
  bars.setLabelsVisible(options.showLabels);
  bars.setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
  // The width is a share of the category's slot; the clamp keeps a bar visible at 0 and inside its
  // slot above 1.
  bars.setBarWidth(std::clamp(options.barWidthFraction, 0.05, 1.0));
}

// Meant for one build: the categories and the range gather in the fields and are not reset. It
// keeps a reference to the options, which must outlive it.
class ChartBuilder {
 public:
  // Tips on tap show over `tipsOver`, the chart's view.
  ChartBuilder(const ChartOptions& options, QWidget* tipsOver) : options_(options), tipsOver_(tipsOver) {}

  // Round series are added as they are and take no part in the axes. A line, or a series with
  // coloured points, becomes a Qt series of its own. The remaining columns share one Qt series, as
  // do the remaining horizontal bars, so that their sets stand side by side within a category.
  QChart* build() {
    auto* chart = new QChart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(Qt::white);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setTitle(toQString(options_.title));
    chart->legend()->setVisible(options_.showLegend);
    chart->legend()->setAlignment(Qt::AlignBottom);
    QAbstractBarSeries* grouped = nullptr;
    QAbstractBarSeries* groupedHorizontal = nullptr;
    bool axes = false;
    for (const auto& series : options_.series) {
      if (isRound(series.kind)) {
        chart->addSeries(pieOf(series, options_, tipsOver_));
        continue;
      }
      axes = true;
      noteCategories(series);
      const bool horizontal = series.kind == ChartKind::bar;
      if (series.kind == ChartKind::line) {
        auto* line = new QLineSeries();
        line->setName(toQString(series.name));
        // The x value is the point's index, which lines it up with the category slot of the same
        // number.
        for (std::size_t i = 0; i < series.points.size(); ++i) line->append(static_cast<double>(i), series.points[i].value);
        line->setPointsVisible(true);
        line->setPointLabelsVisible(options_.showLabels);
        line->setPointLabelsFormat("@yPoint");
        if (options_.tooltipOnTap) {
          // A click reports where on the line it fell: the nearest point's tip.
          QObject::connect(line, &QLineSeries::clicked, line, [tipsOver = tipsOver_, tips = tipsOf(series)](const QPointF& at) {
            // A click at x = 1.6 rounds to 2 and shows the third point's tip; an index outside the
            // list shows nothing.
            const auto index = static_cast<qsizetype>(std::lround(at.x()));
            if (index >= 0 && index < tips.size()) showTip(tipsOver, tips[index]);
          });
        }
        chart->addSeries(line);
        // After adding: the chart's theme has given the line its colour by then.
        QPen pen = line->pen();
        pen.setWidth(3);
        if (series.color) pen.setColor(toQColor(*series.color));
        line->setPen(pen);
        track(series);
        continue;
      }
      // One coloured point is enough to have the whole series drawn point by point.
      const bool perPoint = std::any_of(series.points.begin(), series.points.end(), [](const ChartPoint& p) { return p.color.has_value(); });
      if (perPoint) {
        QAbstractBarSeries* bars = colouredBarsOf(series, horizontal, options_, tipsOver_);
        styleBars(*bars, options_);
        chart->addSeries(bars);
        track(series);
        continue;
      }
      // A reference to the pointer, so that the group made for the first series of a direction is
      // found again by the later ones.
      QAbstractBarSeries*& group = horizontal ? groupedHorizontal : grouped;
      if (!group) {
        group = horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries()) : static_cast<QAbstractBarSeries*>(new QBarSeries());
        styleBars(*group, options_);
        chart->addSeries(group);
      }
      auto* set = new QBarSet(toQString(series.name));
      for (const auto& point : series.points) *set << point.value;
      if (series.color) set->setColor(toQColor(*series.color));
      if (options_.tooltipOnTap) tipColumns(set, series, tipsOver_);
      group->append(set);
      track(series);
    }
    // Has to follow the loop, as the category names and the range are complete only then. A chart
    // of round series alone gets no axes.
    if (axes) addAxes(*chart, groupedHorizontal != nullptr);
    // The theme writes bar labels white, for inside a bar; over its end they go on the white
    // of the chart.
    for (QAbstractSeries* series : chart->series())
      if (auto* bars = qobject_cast<QAbstractBarSeries*>(series))
        for (QBarSet* set : bars->barSets()) set->setLabelColor(QColor(0x42, 0x42, 0x42));
    return chart;
  }

 private:
  void noteCategories(const ChartSeries& series) {
    // A series adds names only for positions that earlier ones did not reach: after one of 2
    // points, one of 4 adds its third and fourth labels.
    if (series.points.size() > categories_.size())
      for (std::size_t i = categories_.size(); i < series.points.size(); ++i) categories_ << toQString(series.points[i].label);
  }
  void track(const ChartSeries& series) {
    for (const auto& point : series.points) {
      // Both bounds start at 0, so zero stays in the range even when the values all lie on one
      // side of it.
      low_ = std::min(low_, point.value);
      high_ = std::max(high_, point.value);
    }
  }

  // With a highest value of 50 the value axis is set to end at 60 when labels are shown and at 55
  // when not. With nothing above zero it ends at 1, so the range keeps a length even for a chart
  // without points.
  void addAxes(QChart& chart, bool horizontal) {
    auto* categories = new QBarCategoryAxis();
    categories->append(categories_);
    // A label too long for its slot is written whole, not cut short.
    categories->setTruncateLabels(false);
    auto* values = new QValueAxis();
    // Head room for the labels over the tallest column.
    values->setRange(std::min(0.0, low_), high_ > 0 ? high_ * (options_.showLabels ? 1.2 : 1.1) : 1.0);
    // Widens the range to round tick values, which matters only where the axis can be read.
    if (options_.showValueAxis) values->applyNiceNumbers();
    // A hidden axis is still added and attached, because the series take their scale from it.
    values->setVisible(options_.showValueAxis);
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(categories), static_cast<QAbstractAxis*>(values)}) {
      axis->setGridLineVisible(options_.showGridLines);
      axis->setMinorGridLineVisible(options_.showGridLines);
    }
    chart.addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart.addAxis(values, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    // An axis must belong to the chart before a series can be attached to it, so this comes after
    // addAxis. Pies have no axes.
    for (QAbstractSeries* series : chart.series()) {
      if (series->type() == QAbstractSeries::SeriesTypePie) continue;
      series->attachAxis(categories);
      series->attachAxis(values);
    }
  }

  const ChartOptions& options_;
  QWidget* tipsOver_;
  QStringList categories_;
  double low_ = 0, high_ = 0;
};

}  // namespace

// Holds the latest options and, from the first show on, the view that draws them. Until then view_
// is null and take only stores, so the chart is built once, from the last options given.
class ChartViewHost::Frame final : public QWidget {
 public:
  void take(const Chart& chart) {
    const ChartOptions& next = chart;
    if (view_ && sameChart(next, options_)) return;
    options_ = next;
    if (view_) rebuild();
  }
  QChartView* view() const { return view_; }

 protected:
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    if (view_) return;
    view_ = new QChartView(this);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setBackgroundBrush(Qt::white);
    view_->setFrameShape(QFrame::NoFrame);
    // Resizes that came before the view existed were not passed on, so it takes the frame's
    // present size here.
    view_->setGeometry(rect());
    rebuild();
    // A child made once its parent is already being shown stays hidden until it is shown itself.
    view_->show();
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (view_) view_->setGeometry(rect());
  }

 private:
  // Needs view_. setChart gives the new chart to the view and releases the old one to the caller,
  // who must delete it; on the first call that is the empty chart a QChartView starts with.
  void rebuild() {
    QChart* old = view_->chart();
    view_->setChart(ChartBuilder(options_, view_).build());
    delete old;
  }

  ChartOptions options_;
  QChartView* view_ = nullptr;
};

ChartViewHost::ChartViewHost() : frame_(new Frame()) {}
// The frame may already have been deleted with its parent widget; the QPointer is then null and
// the delete does nothing.
ChartViewHost::~ChartViewHost() { delete frame_.data(); }

QWidget* ChartViewHost::widget() { return frame_; }
void ChartViewHost::update(const Chart& chart) { frame_->take(chart); }
QChartView* ChartViewHost::chartView() const { return frame_ ? frame_->view() : nullptr; }

void makeOrUpdateChart(RenderNode& node, const Chart& chart) {
  if (!node.platformView) {
    auto host = std::make_unique<ChartViewHost>();
    // The options go in before the frame is shown, so that its first show event builds the chart
    // from them.
    host->update(chart);
    host->widget()->setParent(node.widget);
    host->widget()->show();
    node.platformView = std::move(host);
    node.platformCreated = true;
    return;
  }
  // Relies on a chart node's platformView being the ChartViewHost made above; the cast does not
  // check it.
  static_cast<ChartViewHost&>(*node.platformView).update(chart);
}

}  // namespace engine

// The module's entry point, found by name (see lazy_views.cpp).
extern "C" void brightfen_sync_chart(engine::RenderNode& node, const engine::Chart& view) { engine::makeOrUpdateChart(node, view); }
