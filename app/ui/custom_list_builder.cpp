/*
 * Two thin wrappers that turn their option fields into a lazily built ListView.
 */
#include "app/ui/custom_list_builder.h"

#include "engine/widgets/layout.h"

using namespace engine;

namespace app {

ViewRef CustomListBuilder::build(BuildContext&) const {
  return ListView::builder(itemCount, itemBuilder,
                           {.scrollDirection = scrollDirection, .physics = ScrollPhysics::bouncing, .shrinkWrap = shrinkWrap});
}

ViewRef PaginatedCustomListBuilder::build(BuildContext&) const {
  // A threshold of 0 holds `onLoadMore` back until the very end is reached, with no loading ahead.
  return Padding({.padding = EdgeInsets::only(0, 10, 0, 0),
                  .child = ListView::builder(itemCount, itemBuilder,
                                             {.controller = controller, .onEndReached = onLoadMore, .endReachedThreshold = 0})});
}

}  // namespace app
