#pragma once

// The Qt backend's charts on QtCharts: pies and doughnuts, columns and bars, lines. The chart
// is made when the view is first shown and goes with it.

#include <QPointer>
#include <QWidget>

#include "engine/qt/native_view_host.h"
#include "engine/widgets/rich_content.h"

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace engine {

struct RenderNode;

class ChartViewHost final : public NativeView {
 public:
  ChartViewHost();
  ~ChartViewHost() override;
  ChartViewHost(const ChartViewHost&) = delete;
  ChartViewHost& operator=(const ChartViewHost&) = delete;

  QWidget* widget() override;
  void update(const Chart& chart);
  // The chart's view; none until the view has been shown.
  QChartView* chartView() const;

 private:
  class Frame;
  QPointer<Frame> frame_;
};

// The renderer's part; `syncChart` loads the chart's module on first use and calls
// `makeOrUpdateChart` there.
void syncChart(RenderNode& node, const Chart& chart);
void makeOrUpdateChart(RenderNode& node, const Chart& chart);

}  // namespace engine
