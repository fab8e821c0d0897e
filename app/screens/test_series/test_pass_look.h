#pragma once

#include <functional>
#include <string>

#include "app/models/tests/test_series_data.h"
#include "engine/views/view.h"
#include "engine/widgets/decoration.h"

namespace app::test_pass_look {

engine::Color accent();
engine::Color tint();

// A band shading from the accent to white, holding the header card.
engine::ViewRef band(engine::ViewRef headerCard);
// The series' three feature lines, each a small square bullet and its text; an empty line
// shows nothing.
engine::ViewRef featureLines(const models::TestSeriesData& series);
// The heading above the tests or subjects of a series opened from a test pass.
engine::ViewRef mockTestsHeading();

struct RowCardOptions {
  std::string key;
  std::string logo;
  double logoSize = 40;
  std::string title;
  std::function<void()> onTap;
};
// A card in the test-pass tint: the logo, the title in bold on two lines at most and a
// forward arrow; the whole card is the tap target.
engine::ViewRef rowCard(RowCardOptions options);

}  // namespace app::test_pass_look
