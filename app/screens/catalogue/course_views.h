#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/models/json_read.h"
#include "engine/views/stateless_view.h"
#include "engine/views/text_style.h"

namespace app::models {
struct AllCourseData;
}

// The parts the course lists and cards share.
namespace app::catalogue {

inline const engine::TextStyle kTitleStyle{.fontSize = 16, .fontWeight = engine::FontWeight::bold};

// The text a card must draw; anything else fails the card's build (models::JsonReadError).
const std::string& requireShownText(const models::JsonValue& value, const char* key);
// The course picture at 16:9 with rounded corners.
engine::ViewRef courseThumbnail(const models::JsonValue& address);
// The bordered white box of a course card, with the app's card margin.
engine::ViewRef courseBox(engine::BuildContext& context, engine::ViewRef child);
// The error text, centred; with `reload`, the list loads again when the student comes back to
// it or the connection returns (ReloadOnReturn).
engine::ViewRef errorMessage(const std::string& text, std::function<void()> reload = {});
// The full-width "Buy Now" under a course that is not bought, or none (a null view) for a free
// course: "Buy for Free" enrols it, and a purchase of it is refused ("Price of this course is
// invalid").
engine::ViewRef buyNowButton(bool freeCourse, std::function<void()> buy);
// A vertical list of the given cards.
engine::ViewRef cardList(std::vector<engine::ViewRef> cards);

// The course cards of a classic list, one under the other.
engine::ViewRef courseCardList(const std::vector<models::AllCourseData>& courses);

}  // namespace app::catalogue
