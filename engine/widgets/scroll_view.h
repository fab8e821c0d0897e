#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/lifetime.h"
#include "engine/views/animation.h"
#include "engine/views/build_context.h"
#include "engine/views/element.h"
#include "engine/views/geometry.h"
#include "engine/widgets/decoration.h"
#include "engine/widgets/gestures.h"
#include "engine/widgets/primitive_of.h"
#include "engine/widgets/scroll_controller.h"

namespace engine {

enum class ScrollPhysics { clamping, bouncing, never, always };

using IndexedViewBuilder = std::function<ViewRef(BuildContext&, int index)>;

struct ScrollViewOptions {
  Key key{};
  ScrollController* controller = nullptr;
  Axis scrollDirection = Axis::vertical;
  bool reverse = false;
  EdgeInsets padding{};
  ScrollPhysics physics = ScrollPhysics::clamping;
  // Built beyond the viewport on each side, in logical pixels.
  double cacheExtent = 250;
  // Laid out at full length inside another scrollable: every item is built.
  bool shrinkWrap = false;
  // Called after every change of the offset, and after a frame whose layout measured new
  // extents (so paging goes on when the content is shorter than the viewport).
  std::function<void(const ScrollMetrics&)> onScroll{};
  // Called once each time the offset comes within `endReachedThreshold` of the end (paging).
  std::function<void()> onEndReached{};
  double endReachedThreshold = 0;
};

// How items sit along the scroll axis: `perRow` items share a row of `rowExtent` pixels.
struct ScrollLayout {
  int perRow = 1;
  double rowExtent = 56;
};

// A scrollable that builds its items lazily: those in the viewport plus the cache extent (all
// of them when shrink-wrapped). Items that scroll far away are disposed unless their state
// wants to be kept alive.
class ScrollView : public Primitive, public ScrollViewOptions {
 public:
  explicit ScrollView(ScrollViewOptions options) : ScrollViewOptions(std::move(options)) { View::key = ScrollViewOptions::key; }

  virtual int itemCount() const = 0;
  virtual ViewRef buildItem(BuildContext& context, int index) const = 0;
  // Layout for a viewport of `crossExtent` pixels across the scroll axis.
  virtual ScrollLayout layout(double viewportExtent, double crossExtent) const = 0;
  // Page views snap and report page changes.
  virtual void pageChanged(int /*page*/) const {}
  virtual bool pages() const { return false; }
  // Every item built and on screen whatever the offset (a shrink-wrapped list, one long child).
  virtual bool buildsAll() const { return shrinkWrap; }

  std::unique_ptr<Element> createElement() const override;
};

struct ListViewOptions {
  std::optional<double> itemExtent{};
  Views children{};
  int itemCount = 0;
  IndexedViewBuilder itemBuilder{};
  IndexedViewBuilder separatorBuilder{};
};

class ListView final : public ScrollView {
 public:
  // A fixed list of children.
  explicit ListView(Views children, ScrollViewOptions options = {}, std::optional<double> itemExtent = {});
  // `itemCount` items made by `itemBuilder`, with `separatorBuilder` between them when set.
  static ListView builder(int itemCount, IndexedViewBuilder itemBuilder, ScrollViewOptions options = {},
                          std::optional<double> itemExtent = {});
  static ListView separated(int itemCount, IndexedViewBuilder itemBuilder, IndexedViewBuilder separatorBuilder,
                            ScrollViewOptions options = {});

  ListViewOptions list;

  int itemCount() const override;
  ViewRef buildItem(BuildContext& context, int index) const override;
  ScrollLayout layout(double viewportExtent, double crossExtent) const override;

 private:
  ListView(ListViewOptions list, ScrollViewOptions options) : ScrollView(std::move(options)), list(std::move(list)) {}
};

struct GridOptions {
  std::optional<int> crossAxisCount{};
  std::optional<double> maxCrossAxisExtent{};
  double childAspectRatio = 1.0;
  double mainAxisSpacing = 0;
  double crossAxisSpacing = 0;
};

class GridView final : public ScrollView {
 public:
  GridView(GridOptions grid, int itemCount, IndexedViewBuilder itemBuilder, ScrollViewOptions options = {})
      : ScrollView(std::move(options)), grid(grid), count(itemCount), itemBuilder(std::move(itemBuilder)) {}
  GridView(GridOptions grid, Views children, ScrollViewOptions options = {});

  GridOptions grid;
  int count;
  IndexedViewBuilder itemBuilder;

  int itemCount() const override { return count; }
  ViewRef buildItem(BuildContext& context, int index) const override { return itemBuilder(context, index); }
  ScrollLayout layout(double viewportExtent, double crossExtent) const override;
};

struct PageViewOptions {
  Key key{};
  PageController* controller = nullptr;
  Axis scrollDirection = Axis::horizontal;
  ScrollPhysics physics = ScrollPhysics::clamping;
  std::function<void(int)> onPageChanged{};
  // Pages next to the current one are built ahead when true.
  bool allowImplicitScrolling = false;
};

// Full-viewport pages; only the current one is on screen.
class PageView final : public ScrollView {
 public:
  explicit PageView(Views children, PageViewOptions options = {});
  PageView(int itemCount, IndexedViewBuilder itemBuilder, PageViewOptions options = {});

  int count;
  IndexedViewBuilder itemBuilder;
  std::function<void(int)> onPageChanged;

  int itemCount() const override { return count; }
  ViewRef buildItem(BuildContext& context, int index) const override { return itemBuilder(context, index); }
  ScrollLayout layout(double viewportExtent, double crossExtent) const override;
  void pageChanged(int page) const override {
    if (onPageChanged) onPageChanged(page);
  }
  bool pages() const override { return true; }
};

// One child that scrolls as a whole (a long form). All of it is built.
class SingleChildScrollView final : public ScrollView {
 public:
  explicit SingleChildScrollView(ViewRef child, ScrollViewOptions options = {}) : ScrollView(std::move(options)), child(std::move(child)) {}
  ViewRef child;
  int itemCount() const override { return 1; }
  ViewRef buildItem(BuildContext&, int) const override { return child; }
  ScrollLayout layout(double viewportExtent, double) const override { return {1, viewportExtent}; }
  // The child's length is the backend's to measure; the guess above must never hide it.
  bool buildsAll() const override { return true; }
};

struct RefreshIndicatorOptions {
  Key key{};
  std::function<Future<void>()> onRefresh{};
  std::optional<Color> color{};
  ViewRef child{};
};
// Pull-to-refresh around a scrollable.
class RefreshIndicator final : public SingleChildOf<RefreshIndicatorOptions> {
 public:
  using SingleChildOf::SingleChildOf;
  Future<void> refresh() const { return onRefresh ? onRefresh() : Future<void>::ready(); }
};

struct EnsureVisibleOptions {
  // Where the element ends up: 0 puts its leading edge at the viewport's, 1 its trailing edge at
  // the viewport's end, 0.5 centres it.
  double alignment = 0;
  Duration duration = Duration::zero();
  Curve curve = Curves::ease;
};

// Scrolls every scrollable around `context` so that its element comes into view; completes when
// they have arrived. An element outside any scrollable changes nothing.
Future<void> ensureVisible(BuildContext& context, EnsureVisibleOptions options = {});

class ScrollViewElement;

// Where a backend laid an element out inside a scrollable's content: its leading edge and its
// length along the scroll axis. A backend with real geometry installs `locate`; without it (the
// headless tester) the row of the item holding the element stands in.
struct ScrollGeometry {
  explicit ScrollGeometry(BuildOwner&) {}
  using Span = std::pair<double, double>;
  std::function<std::optional<Span>(const ScrollViewElement& scrollable, const Element& target)> locate;
};

// The element of a lazy scrollable; the tester and backends drive it through its controller.
class ScrollViewElement final : public Element, public ScrollClient {
 public:
  ~ScrollViewElement() override;
  const ScrollView& scrollView() const { return static_cast<const ScrollView&>(view()); }
  ScrollController& controller() const { return view_controller(); }

  void visitChildren(const ElementVisitor& visitor) const override;
  void visitShownChildren(const ElementVisitor& visitor) const override;

  void didScroll() override;
  void didMeasure() override;
  BuildOwner& scrollOwner() const override { return owner(); }
  void controllerGone(ScrollController& controller) override {
    if (attached_ == &controller) attached_ = nullptr;
  }
  // A drag of the content by `delta` pixels along the axis (negative: towards the end).
  void dragBy(double delta);
  // Where `target` (an element below this one) sits in the content; nothing when not built here.
  std::optional<ScrollGeometry::Span> spanOf(const Element& target) const;

  // The built items with their indices, in index order.
  void visitItems(const std::function<void(int index, Element& item)>& visitor) const;
  // Whether items of `layout` take the length they measure (a list without a fixed extent) rather
  // than a row of the layout's extent each.
  bool measuresItems(const ScrollLayout& layout) const;
  // The backend's measure of an item's length along the axis. Items are placed, and picked for
  // building, by these lengths; an item not measured yet counts the layout's guess.
  void measuredExtent(int index, double length);
  // The leading edge of item `index` in the content (padding not included), and its length.
  double startOf(int index) const;
  double extentOf(int index) const;

 protected:
  void mount(Element* parent, BuildOwner& owner) override;
  void update(const ViewRef& next) override;
  void performRebuild() override;
  void unmount() override;

 private:
  ScrollController& view_controller() const { return scrollView().controller ? *scrollView().controller : *own_; }
  void attachController();
  void layoutItems(bool rebuildAll);
  bool shown(int index) const;
  bool measured() const { return measuresItems(layout_); }
  // The first item whose end lies past `offset`.
  int indexAt(double offset) const;
  static bool wantsKeepAlive(const Element& element);
  // Tells the view's listeners where the offset stands against the extents.
  void report();

  std::map<int, ElementPtr> items_;
  std::map<int, double> extents_;  // measured lengths by index (measured lists only)
  bool remeasurePending_ = false;
  std::unique_ptr<ScrollController> own_;
  ScrollController* attached_ = nullptr;
  ScrollLayout layout_;
  double viewport_ = 0;
  int lastPage_ = 0;
  bool endReported_ = false;
  double reportedExtent_ = 0;
  bool rebuildAll_ = true;
  bool initialPageApplied_ = false;
  bool measureReportPending_ = false;
  Lifetime lifetime_;
};

}  // namespace engine
