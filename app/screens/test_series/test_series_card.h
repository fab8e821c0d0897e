#pragma once

#include <functional>
#include <string>

#include "engine/views/stateless_view.h"

namespace app {

struct TestSeriesCardOptions {
  std::string title;
  std::string logo;
  std::string seriesId;
  bool isTestPass = false;
  std::function<void()> onTap{};
};

// One series of a list: the logo, the title in bold and its share control; in the test-pass
// look a tinted card with a forward arrow and no share control. Neither shows a price.
class TestSeriesCard final : public engine::StatelessView, public TestSeriesCardOptions {
 public:
  explicit TestSeriesCard(TestSeriesCardOptions options) : TestSeriesCardOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
