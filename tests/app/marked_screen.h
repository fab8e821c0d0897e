#pragma once

#include <optional>
#include <string>
#include <utility>

#include "app/ui/custom_scaffold.h"
#include "engine/testing/finder.h"
#include "engine/views/key.h"
#include "engine/views/stateless_view.h"
#include "engine/widgets/widgets.h"

namespace app::testing {

// A page a test pushes, or hands to a tile, where any screen would do: its name in its bar and
// its body, and a key ("marked-" + name) that tells pages apart.
class MarkedScreen final : public engine::StatelessView {
 public:
  explicit MarkedScreen(std::string name, std::optional<std::string> title = std::nullopt)
      : name(std::move(name)), title(std::move(title)) {
    key = engine::ValueKey<std::string>("marked-" + this->name);
  }
  std::string name;
  std::optional<std::string> title;

  engine::ViewRef build(engine::BuildContext&) const override {
    return CustomScaffold({.body = engine::Text(name), .title = title.value_or(name)});
  }
};

inline engine::Finder markedScreen(const std::string& name) {
  return engine::find::byKey(engine::ValueKey<std::string>("marked-" + name));
}

}  // namespace app::testing
