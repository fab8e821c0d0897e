/*
 * Builds a tappable heading with the tile's children beneath it while open. The open flag lives in
 * the state, so it outlasts individual view objects; a tap flips it inside setState, and build
 * picks the arrow and the rows from it.
 */
#include "engine/widgets/expansion_tile.h"

#include "engine/widgets/widgets.h"

namespace engine {

namespace {

class ExpansionTileState final : public State<ExpansionTile> {
 public:
  // Read once: a later view with another initiallyExpanded does not open or close the tile.
  void initState() override { expanded_ = view().initiallyExpanded; }

  ViewRef build(BuildContext&) override {
    Views heading;
    // An absent title or subtitle adds no entry to the heading column.
    if (view().title) heading.push_back(view().title);
    if (view().subtitle) heading.push_back(view().subtitle);
    Views rows{InkWell({.onTap = [this] { toggle(); },
                        .child = Padding({.padding = EdgeInsets::symmetric(16, 8),
                                          .child = Row({.children = {
                                                            Expanded({.child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                                                       .mainAxisSize = MainAxisSize::min,
                                                                                       .children = std::move(heading)})}),
                                                            Icon(IconData{0, "MaterialIcons", expanded_ ? "expand_less" : "expand_more"}),
                                                        }})})})};
    // While collapsed, the children are left out of the column altogether, not merely hidden.
    if (expanded_) rows.insert(rows.end(), view().children.begin(), view().children.end());
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min, .children = std::move(rows)});
  }

 private:
  void toggle() {
    setState([this] { expanded_ = !expanded_; });
    // Called after setState, and optional: without a handler the tile still opens and closes.
    if (view().onExpansionChanged) view().onExpansionChanged(expanded_);
  }
  bool expanded_ = false;
};

}  // namespace

std::unique_ptr<StateBase> ExpansionTile::createState() const { return std::make_unique<ExpansionTileState>(); }

}  // namespace engine
