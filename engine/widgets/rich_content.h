#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/views/text_style.h"
#include "engine/widgets/primitive_of.h"

namespace engine {

struct HtmlOptions {
  Key key{};
  std::optional<TextStyle> baseStyle{};
  std::optional<Color> backgroundColor{};
  std::function<void(const std::string& url)> onLinkTap{};
};

// A fragment of HTML drawn as rich text (question texts, descriptions).
class Html final : public PrimitiveOf<HtmlOptions> {
 public:
  explicit Html(std::string data, HtmlOptions options = {}) : PrimitiveOf(std::move(options)), data(std::move(data)) {}
  std::string data;
  // The fragment's text without tags, as a reader sees it (for finders and dumps).
  std::string plainText() const;
  void debugProperties(DebugProperties& out) const override { out.emplace_back("text", plainText()); }
};

struct SvgOptions {
  Key key{};
  std::optional<double> width{}, height{};
  std::optional<Color> color{};
  bool fromAsset = true;  // false: `source` is the SVG document itself
};
class Svg final : public PrimitiveOf<SvgOptions> {
 public:
  explicit Svg(std::string source, SvgOptions options = {}) : PrimitiveOf(std::move(options)), source(std::move(source)) {}
  std::string source;
};

enum class ChartKind { pie, doughnut, column, bar, line };

struct ChartPoint {
  std::string label{};
  double value = 0;
  std::optional<Color> color{};
  // Drawn on a slice in place of its label (a count, say), which tooltips still name.
  std::optional<std::string> valueText{};
  bool operator==(const ChartPoint&) const = default;
};

struct ChartSeries {
  std::string name{};
  ChartKind kind = ChartKind::column;
  std::vector<ChartPoint> points{};
  std::optional<Color> color{};
};

struct ChartOptions {
  Key key{};
  std::string title{};
  std::vector<ChartSeries> series{};
  bool showLegend = true;
  // Point labels: a column's value over its end, a slice's text beside it (or, with
  // `labelsInside`, in its middle), a line's values at its points.
  bool showLabels = true;
  bool labelsInside = false;
  // The value axis (its line and numbers) and the grid lines, each of which can go.
  bool showValueAxis = true;
  bool showGridLines = true;
  // A tap (click) on a slice, column or point shows its label and value beside it.
  bool tooltipOnTap = false;
  // The share of a category's slot its columns fill.
  double barWidthFraction = 0.5;
  // Doughnut and pie sweep (degrees), e.g. a half doughnut from 270 to 90.
  double startAngle = 0;
  double endAngle = 360;
  double innerRadiusFraction = 0.6;
};
class Chart final : public PrimitiveOf<ChartOptions> {
 public:
  using PrimitiveOf::PrimitiveOf;
  void debugProperties(DebugProperties& out) const override { out.emplace_back("title", title); }
};

}  // namespace engine
