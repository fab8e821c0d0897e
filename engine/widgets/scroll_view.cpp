/*
 * Builds lazily the items of lists, grids and page views. A view supplies the item count, the
 * builder and the row layout; ScrollViewElement combines them with its controller's offset into a
 * range of indices, keeps the built children in a map by index and retires those that leave the
 * range. Scrolling marks the element dirty and reports metrics, arrival at the end and page
 * changes to the view. Item lengths measured by the backend correct the positions, and so the next
 * range. Work that follows from a measurement waits for a post-frame callback, because layout is
 * no time to build.
 */
#include "engine/widgets/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/views/build_owner.h"
#include "engine/views/errors.h"
#include "engine/views/stateful_view.h"
#include "engine/views/theme.h"

namespace engine {

std::unique_ptr<Element> ScrollView::createElement() const { return std::make_unique<ScrollViewElement>(); }

ListView::ListView(Views children, ScrollViewOptions options, std::optional<double> itemExtent)
    : ListView(ListViewOptions{.itemExtent = itemExtent, .children = std::move(children)}, std::move(options)) {}

ListView ListView::builder(int itemCount, IndexedViewBuilder itemBuilder, ScrollViewOptions options, std::optional<double> itemExtent) {
  return ListView(ListViewOptions{.itemExtent = itemExtent, .itemCount = itemCount, .itemBuilder = std::move(itemBuilder)},
                  std::move(options));
}

ListView ListView::separated(int itemCount, IndexedViewBuilder itemBuilder, IndexedViewBuilder separatorBuilder,
                             ScrollViewOptions options) {
  return ListView(ListViewOptions{.itemCount = itemCount,
                                  .itemBuilder = std::move(itemBuilder),
                                  .separatorBuilder = std::move(separatorBuilder)},
                  std::move(options));
}

int ListView::itemCount() const {
  if (!list.itemBuilder) return static_cast<int>(list.children.size());
  // Separators go only between items, so 3 items make 5 entries; the test keeps a count of 0 from
  // giving -1.
  if (list.separatorBuilder) return list.itemCount > 0 ? list.itemCount * 2 - 1 : 0;
  return list.itemCount;
}

ViewRef ListView::buildItem(BuildContext& context, int index) const {
  if (!list.itemBuilder) return list.children[static_cast<std::size_t>(index)];
  // Even indices are items and odd ones separators: index 4 is item 2, index 3 is separator 1,
  // which sits between items 1 and 2.
  if (list.separatorBuilder) return index % 2 ? list.separatorBuilder(context, index / 2) : list.itemBuilder(context, index / 2);
  return list.itemBuilder(context, index);
}

ScrollLayout ListView::layout(double, double) const {
  // Without a fixed extent the headless layout assumes a list tile's height.
  return {1, list.itemExtent.value_or(56)};
}

GridView::GridView(GridOptions grid, Views children, ScrollViewOptions options)
    : ScrollView(std::move(options)), grid(grid), count(static_cast<int>(children.size())) {
  // `count` was read in the initialiser list, before the children move into the closure that owns
  // them from here on.
  itemBuilder = [children = std::move(children)](BuildContext&, int index) { return children[static_cast<std::size_t>(index)]; };
}

ScrollLayout GridView::layout(double, double crossExtent) const {
  int perRow = grid.crossAxisCount.value_or(1);
  // An explicit count wins. Otherwise this takes the fewest cells that stay within the maximum
  // width: 400 pixels with a maximum of 150 and spacing of 10 give ceil(400 / 160) = 3.
  if (!grid.crossAxisCount && grid.maxCrossAxisExtent && *grid.maxCrossAxisExtent > 0)
    perRow = std::max(1, static_cast<int>(std::ceil(crossExtent / (*grid.maxCrossAxisExtent + grid.crossAxisSpacing))));
  perRow = std::max(1, perRow);
  // Spacing lies only between cells: 3 cells in 400 pixels with spacing of 10 share 380, about
  // 126.7 each.
  const double cell = (crossExtent - grid.crossAxisSpacing * (perRow - 1)) / perRow;
  // The row extent includes the spacing after the row, and the floor of 0.01 avoids dividing by a
  // ratio of zero.
  return {perRow, cell / std::max(0.01, grid.childAspectRatio) + grid.mainAxisSpacing};
}

PageView::PageView(Views children, PageViewOptions options)
    : PageView(static_cast<int>(children.size()), nullptr, std::move(options)) {
  itemBuilder = [children = std::move(children)](BuildContext&, int index) { return children[static_cast<std::size_t>(index)]; };
}

// A cache extent of one pixel is enough to build both neighbours, because a row the range merely
// touches is built whole; zero leaves only the pages the viewport itself touches.
PageView::PageView(int itemCount, IndexedViewBuilder itemBuilder, PageViewOptions options)
    : ScrollView(ScrollViewOptions{.key = options.key,
                                   .controller = options.controller,
                                   .scrollDirection = options.scrollDirection,
                                   .physics = options.physics,
                                   .cacheExtent = options.allowImplicitScrolling ? 1.0 : 0.0}),
      count(itemCount),
      itemBuilder(std::move(itemBuilder)),
      onPageChanged(std::move(options.onPageChanged)) {}

// The floor of one pixel matters because layoutItems divides by the row extent.
ScrollLayout PageView::layout(double viewportExtent, double) const { return {1, std::max(1.0, viewportExtent)}; }

ScrollViewElement::~ScrollViewElement() {
  if (attached_) attached_->detach(*this);
}

void ScrollViewElement::mount(Element* parent, BuildOwner& owner) {
  Element::mount(parent, owner);
  // The controller must be attached before the rebuild, as layoutItems reads its offset and hands
  // it metrics.
  attachController();
  markDirtyForUpdate();
  rebuild();
}

void ScrollViewElement::update(const ViewRef& next) {
  Element::update(next);
  attachController();
  // A new view may build something else at the same indices, so items already built are built
  // again too.
  rebuildAll_ = true;
  markDirtyForUpdate();
  rebuild();
}

void ScrollViewElement::unmount() {
  // Post-frame callbacks still queued test this lifetime before they touch the element.
  lifetime_.end();
  if (attached_) attached_->detach(*this);
  attached_ = nullptr;
  Element::unmount();
}

// Follows the view's controller, or a private one made on first need. The private one is kept when
// the view later names its own, so dropping that again returns to it.
void ScrollViewElement::attachController() {
  if (!scrollView().controller && !own_) {
    if (scrollView().pages())
      own_ = std::make_unique<PageController>();
    else
      own_ = std::make_unique<ScrollController>();
  }
  ScrollController& next = view_controller();
  if (attached_ == &next) return;
  if (attached_) attached_->detach(*this);
  attached_ = &next;
  attached_->attach(*this);
}

void ScrollViewElement::didScroll() {
  // rebuildAll_ is not set here, so scrolling keeps the items already built and builds only those
  // entering the range.
  markNeedsBuild();
  report();
}

void ScrollViewElement::didMeasure() {
  // Measured during the backend's layout, which is no time to build: told after the next frame.
  if (measureReportPending_) return;
  measureReportPending_ = true;
  // The element may be gone by the time the frame ends, so the token is tested before any member
  // is read.
  owner().addPostFrameCallback([this, alive = lifetime_.token()] {
    if (alive.expired()) return;
    measureReportPending_ = false;
    if (mounted()) report();
  });
}

void ScrollViewElement::report() {
  const ScrollView& view = scrollView();
  const ScrollMetrics& metrics = controller().position();
  if (view.onScroll) view.onScroll(metrics);
  if (view.onEndReached) {
    // Once per arrival at the end; content that grew (a page came in) makes a new end.
    const bool atEnd = metrics.maxScrollExtent - metrics.pixels <= view.endReachedThreshold;
    // With a threshold of 100 and a maximum of 1000, offset 900 reports once. It reports again
    // only after the offset has been seen below 900, or when the maximum grows past 1000.
    if (atEnd && (!endReported_ || metrics.maxScrollExtent > reportedExtent_)) {
      endReported_ = true;
      reportedExtent_ = metrics.maxScrollExtent;
      view.onEndReached();
    } else if (!atEnd) {
      endReported_ = false;
    }
  }
  if (view.pages() && metrics.viewportDimension > 0) {
    // Rounding puts the change of page halfway: with pages of 400 pixels, offset 199 is page 0 and
    // 200 is page 1.
    const int page = static_cast<int>(std::lround(metrics.pixels / metrics.viewportDimension));
    if (page != lastPage_) {
      lastPage_ = page;
      view.pageChanged(page);
    }
  }
}

void ScrollViewElement::dragBy(double delta) {
  if (scrollView().physics == ScrollPhysics::never) return;
  // A delta of -30 raises the offset by 30, or lowers it by 30 in a reversed view.
  const double sign = scrollView().reverse ? 1 : -1;
  ScrollController& c = controller();
  if (scrollView().pages() && c.position().viewportDimension > 0) {
    // A swipe moves one page in its direction.
    const double page = std::round(c.offset() / c.position().viewportDimension);
    // Only the direction of the drag counts: at offset 390 with pages of 400, the nearest page is
    // 1, so any drag towards the end goes to 800.
    const double step = delta * sign > 0 ? 1 : (delta * sign < 0 ? -1 : 0);
    c.jumpTo((page + step) * c.position().viewportDimension);
    return;
  }
  c.jumpTo(c.offset() + delta * sign);
}

std::optional<ScrollGeometry::Span> ScrollViewElement::spanOf(const Element& target) const {
  if (const auto& locate = owner().service<ScrollGeometry>().locate)
    if (auto span = locate(*this, target)) return span;
  // Climb to the item directly below this element. The span returned is that of the whole item,
  // however deep the target lies in it; a target outside this scrollable runs out of parents.
  const Element* item = &target;
  while (item && item->parent() != this) item = item->parent();
  if (!item) return std::nullopt;
  const EdgeInsets& pad = scrollView().padding;
  const double lead = scrollView().scrollDirection == Axis::vertical ? pad.top : pad.left;
  for (const auto& [index, child] : items_)
    if (child.get() == item) return ScrollGeometry::Span{lead + startOf(index), extentOf(index)};
  return std::nullopt;
}

void ScrollViewElement::visitItems(const std::function<void(int, Element&)>& visitor) const {
  for (const auto& [index, item] : items_) visitor(index, *item);
}

bool ScrollViewElement::measuresItems(const ScrollLayout& layout) const {
  const ScrollView& view = scrollView();
  // Single children and grids laid out one per row pass this test as well, so they are measured
  // like lists without a fixed extent.
  if (layout.perRow != 1 || view.pages()) return false;
  const auto* list = dynamic_cast<const ListView*>(&view);
  return !(list && list->list.itemExtent);
}

void ScrollViewElement::measuredExtent(int index, double length) {
  if (!measured()) return;
  const auto known = extents_.find(index);
  // Changes under half a pixel are dropped, so rounding differences do not cause a rebuild after
  // each frame. The comparison is with the stored length, so small drifts cannot add up unnoticed.
  if (known != extents_.end() && std::abs(known->second - length) < 0.5) return;
  extents_[index] = length;
  // The items to build for the offset follow from these lengths: pick them again after this
  // frame, as the backend lays out, which is no time to build.
  if (remeasurePending_) return;
  remeasurePending_ = true;
  owner().addPostFrameCallback([this, alive = lifetime_.token()] {
    if (alive.expired()) return;
    remeasurePending_ = false;
    if (mounted()) markNeedsBuild();
  });
}

double ScrollViewElement::extentOf(int index) const {
  if (!measured()) return layout_.rowExtent;
  const auto known = extents_.find(index);
  return known != extents_.end() ? known->second : layout_.rowExtent;
}

double ScrollViewElement::startOf(int index) const {
  // The integer division finds the row: with 3 per row, index 7 is in row 2.
  if (!measured()) return (index / layout_.perRow) * layout_.rowExtent;
  double start = index * layout_.rowExtent;
  // Starts from the guess for every item, then corrects by the measured ones before `index`: with
  // a guess of 56 and item 0 measured at 80, item 3 starts at 168 + 24 = 192.
  for (auto it = extents_.begin(); it != extents_.end() && it->first < index; ++it) start += it->second - layout_.rowExtent;
  return start;
}

int ScrollViewElement::indexAt(double offset) const {
  const int count = scrollView().itemCount();
  double end = 0;
  for (int i = 0; i < count; ++i) {
    end += extentOf(i);
    // An offset exactly on a border belongs to the next item. Offsets before the content give 0,
    // and those past it the last item.
    if (end > offset) return i;
  }
  return std::max(0, count - 1);
}

Future<void> ensureVisible(BuildContext& context, EnsureVisibleOptions options) {
  auto* target = dynamic_cast<Element*>(&context);
  std::vector<Future<void>> moves;
  // Inner scrollables first; each outer one then brings the inner one into view.
  const Element* shown = target;
  for (Element* e = target ? target->parent() : nullptr; e; e = e->parent()) {
    auto* scrollable = dynamic_cast<ScrollViewElement*>(e);
    if (!scrollable) continue;
    if (const auto span = scrollable->spanOf(*shown)) {
      ScrollController& controller = scrollable->controller();
      const ScrollMetrics& metrics = controller.position();
      // Alignment shares out the room left beside the element: one of 100 pixels at 1000, in a
      // viewport of 500 with alignment 0.5, wants offset 1000 - 0.5 * 400 = 800.
      const double wanted = span->first - options.alignment * (metrics.viewportDimension - span->second);
      const double to = std::clamp(wanted, metrics.minScrollExtent, metrics.maxScrollExtent);
      if (to != controller.offset()) moves.push_back(controller.animateTo(to, options.duration, options.curve));
    }
    shown = scrollable;
  }
  return waitAll(std::move(moves));
}

// One stateful descendant that asks for it, at any depth, keeps the whole item alive.
bool ScrollViewElement::wantsKeepAlive(const Element& element) {
  if (auto* stateful = dynamic_cast<const StatefulElement*>(&element); stateful && stateful->state().wantKeepAlive()) return true;
  bool wanted = false;
  element.visitChildren([&](Element& child) { wanted = wanted || wantsKeepAlive(child); });
  return wanted;
}

// The flag is cleared as it is read, so a full rebuild happens once per update and later scrolls
// stay incremental.
void ScrollViewElement::performRebuild() { layoutItems(std::exchange(rebuildAll_, false)); }

void ScrollViewElement::layoutItems(bool rebuildAll) {
  const ScrollView& view = scrollView();
  const bool vertical = view.scrollDirection == Axis::vertical;
  const Size window = MediaQuery::maybeOf(*this) ? MediaQuery::maybeOf(*this)->size : Size{400, 800};
  const double padMain = vertical ? view.padding.vertical() : view.padding.horizontal();
  const double padCross = vertical ? view.padding.horizontal() : view.padding.vertical();
  // Pages are as long as the viewport the backend measured, which may be shorter than the window.
  const double measuredPage = view.pages() ? controller().position().viewportDimension : 0;
  viewport_ = measuredPage > 0 ? measuredPage : std::max(1.0, (vertical ? window.height : window.width));
  // layout_ has to be set before measured(), startOf and extentOf are used below, as they all read
  // it.
  layout_ = view.layout(viewport_ - padMain, (vertical ? window.width : window.height) - padCross);
  const int count = view.itemCount();
  const int rows = (count + layout_.perRow - 1) / layout_.perRow;
  // Lengths past the new count are forgotten, so a list that shrinks and grows again does not give
  // old lengths to new items.
  extents_.erase(extents_.lower_bound(count), extents_.end());
  const double content = measured() ? startOf(count) : rows * layout_.rowExtent;
  ScrollController& c = controller();
  // Content of 1000 with padding of 20 in a viewport of 600 leaves 420 to scroll; the value is
  // negative when everything fits.
  c.estimateMetrics(viewport_, content + padMain - viewport_, view.scrollDirection);
  // Only the element's first layout applies an initial position; later rebuilds, even with another
  // controller, leave the offset alone.
  if (!initialPageApplied_) {
    initialPageApplied_ = true;
    if (auto* pages = dynamic_cast<PageController*>(&c); pages && pages->initialPage() > 0) {
      pages->jumpToPage(pages->initialPage());
      lastPage_ = pages->initialPage();
    } else if (c.initialScrollOffset() > 0) {
      c.jumpTo(c.initialScrollOffset());
    }
  }

  // An empty view gives last = -1, so every built item is retired and the build loop does not run.
  int first = 0, last = count - 1;
  if (!view.buildsAll() && count > 0) {
    const double from = c.offset() - view.cacheExtent;
    const double to = c.offset() + viewport_ + view.cacheExtent;
    if (measured()) {
      // The items holding the first pixel of the range and the last one before its end.
      first = indexAt(from);
      // Stepping just below `to` leaves out an item that starts exactly there: with items of 50
      // and `to` at 600 the last is 11, not 12.
      last = indexAt(std::nextafter(to, from));
    } else {
      const int firstRow = std::max(0, static_cast<int>(std::floor(from / layout_.rowExtent)));
      const int lastRow = std::min(rows - 1, static_cast<int>(std::ceil(to / layout_.rowExtent)) - 1);
      first = firstRow * layout_.perRow;
      // The last row may be partly filled: 7 items at 3 per row end at index 6, not 8.
      last = std::min(count - 1, (lastRow + 1) * layout_.perRow - 1);
    }
  }

  for (auto it = items_.begin(); it != items_.end();) {
    const bool inRange = it->first >= first && it->first <= last && it->first < count;
    // Keeping alive works only for indices that still exist; items past the count go regardless.
    if (!inRange && !(it->first < count && wantsKeepAlive(*it->second))) {
      owner().retire(std::move(it->second));
      it = items_.erase(it);
    } else {
      ++it;
    }
  }
  for (int i = first; i <= last; ++i) {
    auto& slot = items_[i];
    if (slot && !rebuildAll) continue;
    ViewRef item;
    // A builder that throws costs only its own item, which shows an error view while the others
    // are still built.
    try {
      item = view.buildItem(*this, i);
    } catch (...) {
      FrameworkError error{std::current_exception(), describeException(std::current_exception()),
                           "building item " + std::to_string(i) + " of " + view.typeName()};
      reportFrameworkError(error);
      item = buildErrorView(error);
    }
    slot = updateChild(std::move(slot), item);
    // No empty slot may stay in the map, since the visitors dereference every entry.
    if (!slot) items_.erase(i);
  }
}

bool ScrollViewElement::shown(int index) const {
  if (scrollView().buildsAll()) return true;
  const double start = startOf(index);
  const double end = start + extentOf(index);
  const double offset = controller().offset();
  // The half-pixel margin hides neighbours that only touch the edge: at offset 400, a page ending
  // at 400 is not shown.
  return end > offset + 0.5 && start < offset + viewport_ - 0.5;
}

void ScrollViewElement::visitChildren(const ElementVisitor& visitor) const {
  for (const auto& [index, item] : items_) visitor(*item);
}

void ScrollViewElement::visitShownChildren(const ElementVisitor& visitor) const {
  // Cached and kept-alive items are in the map too, so each is tested against the viewport.
  for (const auto& [index, item] : items_)
    if (shown(index)) visitor(*item);
}

}  // namespace engine
