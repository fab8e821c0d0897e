#pragma once

#include <functional>

#include "engine/views/stateless_view.h"
#include "engine/widgets/scroll_view.h"

namespace app {

struct CustomListBuilderOptions {
  // The length of the caller's list: one entry per item.
  int itemCount = 0;
  engine::IndexedViewBuilder itemBuilder{};
  bool shrinkWrap = true;
  engine::Axis scrollDirection = engine::Axis::vertical;
};

// The plain list: bouncing, no padding, shrink-wrapped unless told otherwise.
class CustomListBuilder final : public engine::StatelessView, public CustomListBuilderOptions {
 public:
  explicit CustomListBuilder(CustomListBuilderOptions options) : CustomListBuilderOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

struct PaginatedCustomListBuilderOptions {
  engine::IndexedViewBuilder itemBuilder{};
  engine::ScrollController* controller = nullptr;
  int itemCount = 0;
  // Asks for the next page: once each time the end is reached or passed, and again only after
  // the list grew or the student scrolled back from the end.
  std::function<void()> onLoadMore{};
};

// The paged list, 10 below the view above it, on the caller's controller. Screens either pass
// `onLoadMore` or listen to the controller and test `UIHelper::isLastItem`.
class PaginatedCustomListBuilder final : public engine::StatelessView, public PaginatedCustomListBuilderOptions {
 public:
  explicit PaginatedCustomListBuilder(PaginatedCustomListBuilderOptions options)
      : PaginatedCustomListBuilderOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
