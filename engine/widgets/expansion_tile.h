#pragma once

#include <functional>

#include "engine/views/stateful_view.h"
#include "engine/widgets/primitive_of.h"

namespace engine {

struct ExpansionTileOptions {
  Key key{};
  ViewRef title{};
  ViewRef subtitle{};  // under the title, shown collapsed and expanded
  Views children{};    // shown only while expanded
  bool initiallyExpanded = false;
  std::function<void(bool expanded)> onExpansionChanged{};
};

// A heading that opens and closes the list under it when tapped, with an arrow that says which.
class ExpansionTile final : public StatefulView, public ExpansionTileOptions {
 public:
  explicit ExpansionTile(ExpansionTileOptions options) : ExpansionTileOptions(std::move(options)) {
    View::key = ExpansionTileOptions::key;
  }
  std::unique_ptr<StateBase> createState() const override;
};

}  // namespace engine
