/*
 * Builds the pieces that course lists and cards are put together from: picture, box, error text,
 * buy button and list. Each function returns a view and keeps no state. Values from the server are
 * checked at the moment they are drawn, so a wrongly typed one throws out of the build that asked
 * for it.
 */
#include "app/screens/catalogue/course_views.h"

#include "app/helpers/strings.h"
#include "app/helpers/screen_metrics.h"
#include "app/screens/catalogue/all_course_card.h"
#include "app/models/json.h"
#include "app/ui/buttons.h"
#include "app/ui/image_builder.h"
#include "app/ui/reload_on_return.h"
#include "app/ui/screen_context.h"
#include "app/ui/style_convert.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app::catalogue {

const std::string& requireShownText(const models::JsonValue& value, const char* key) {
  // Null fails here as well as numbers and lists; an empty string passes. The returned reference
  // points into `value`, so it must not outlive it.
  if (!value.json().is_string()) throw models::JsonReadError(std::string("\"") + key + "\": expected text");
  return value.json().get_ref<const std::string&>();
}

ViewRef courseThumbnail(const models::JsonValue& address) {
  return AspectRatio({.aspectRatio = 16.0 / 9.0,
                      .child = ImageBuilder({.imageUrl = requireShownText(address, "course_thumbnail"), .cornerRadius = 8})});
}

ViewRef courseBox(BuildContext& context, ViewRef child) {
  // The margin depends on the current screen size and type, which is why the box needs the context
  // and works it out on each build.
  const Insets margin = UIHelper::getCardMargin(UIHelper::screenSizeOf(context), UIHelper::screenTypeOf(context));
  return Container({.padding = EdgeInsets::all(10),
                    .margin = toEdgeInsets(margin),
                    .decoration = BoxDecoration{.color = Colors::white,
                                                .borderRadius = BorderRadius::circular(8),
                                                .border = Border::all({.color = Color(0xFFE0E0E0)})},
                    .child = std::move(child)});
}

ViewRef errorMessage(const std::string& text, std::function<void()> reload) {
  return reloadOnReturn(
      Center({.child = Padding({.padding = EdgeInsets::all(20), .child = Text(text, {.textAlign = TextAlign::center})})}),
      std::move(reload));
}

ViewRef buyNowButton(bool freeCourse, std::function<void()> buy) {
  // The callback is dropped with the button, so `buy` cannot run for a free course. Callers must
  // be ready for a null view.
  if (freeCourse) return {};
  return PrimaryButton({.onPressed = std::move(buy), .text = Strings::buy({.suffix = " Now"}), .isFullWidth = true});
}

ViewRef cardList(std::vector<ViewRef> cards) {
  return ListView(std::move(cards), {.padding = EdgeInsets::only(0, 0, 0, 15)});
}

}  // namespace app::catalogue


namespace app::catalogue {

ViewRef courseCardList(const std::vector<models::AllCourseData>& courses) {
  std::vector<ViewRef> cards;
  // One card per course in the given order; an empty vector gives an empty list, with no message
  // in its place.
  cards.reserve(courses.size());
  for (const auto& course : courses) cards.push_back(AllCourseCard(course));
  return cardList(std::move(cards));
}

}  // namespace app::catalogue
