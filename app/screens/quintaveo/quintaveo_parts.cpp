/*
 * Holds the classroom test and two small styled containers, so that the screens using them agree
 * on what counts as a classroom batch and on the look of headers and discount badges.
 */
#include "app/screens/quintaveo/quintaveo_parts.h"

#include "app/models/catalogue/carried_value.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app::quintaveo {

// Compared as text, so the flag has to read exactly "1"; another value counts as an online batch.
bool isOfflineBatch(const models::AllCourseData& course) { return models::textForm(course.offlineFlag) == "1"; }

ViewRef sectionHeader(const std::string& title) {
  return Container({.padding = EdgeInsets::symmetric(16, 10),
                    .color = Color(0xFF007BBC),
                    .child = Text(title, {.style = TextStyle{.color = Colors::white, .fontSize = 16, .fontWeight = FontWeight::bold}})});
}

ViewRef badge(const std::string& text) {
  return Container({.padding = EdgeInsets::symmetric(6, 2),
                    .decoration = BoxDecoration{.color = Color(0xFF16A34A), .borderRadius = BorderRadius::circular(4)},
                    .child = Text(text, {.style = TextStyle{.color = Colors::white, .fontSize = 11, .fontWeight = FontWeight::bold}})});
}

}  // namespace app::quintaveo
