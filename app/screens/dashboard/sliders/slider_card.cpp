/*
 * Draws one carousel banner and decides which screen a tap on it opens. The tap handler reads the
 * slider's type flag as text, handleBannerNavigation() maps that text to a new screen, and the
 * screen is pushed as a route. A flag that is no text, is empty or is not in the list leaves the
 * tap without effect.
 */
#include "app/screens/dashboard/sliders/slider_card.h"

#include "app/screens/folder_courses/folder_course_page.h"

#include <nlohmann/json.hpp>

#include "app/helpers/page_route.h"
#include "app/screens/catalogue/categorized_courses.h"
#include "app/screens/course_details/course_details.h"
#include "app/screens/notes2/notes2.h"
#include "app/screens/store/product_info.h"
#include "app/screens/study_material/study_material_screens.h"
#include "app/screens/video_player/youtube_player.h"
#include "app/screens/video_timetable/video_timetable.h"
#include "app/ui/image_builder.h"
#include "app/ui/web/my_web_view.h"
#include "app/screens/test_pass/test_pass_screen.h"
#include "app/screens/test_series/test_series_by_id.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// The flag as the back-end sent it when it is text; any other kind stands for no target.
std::string flagText(const SliderData& slider) {
  // The JSON kind matters: the text "1" is returned as it is, while the number 1 gives an empty
  // string and so opens nothing.
  const auto& flag = slider.typeFlag.json();
  return flag.is_string() ? flag.get<std::string>() : std::string();
}

}  // namespace

// Builds the target without pushing it, so the caller decides what to do with null. The comparison
// is exact: "1" opens the course with the slider's itemId, while "01" or " 1" falls through to
// null. Depending on the flag, the target takes the itemId, the url or neither.
ViewRef SliderCard::handleBannerNavigation(const SliderData& slider) {
  const std::string flag = flagText(slider);
  if (flag == "1") return std::make_shared<CourseDetails>(CourseDetailsOptions{.courseId = slider.itemId});
  if (flag == "2") return std::make_shared<TestSeriesById>(slider.itemId);
  if (flag == "3") return std::make_shared<PlayerOneYoutube>(slider.url, slider.title);
  if (flag == "4") return std::make_shared<CategorizedCourses>();
  if (flag == "5") return std::make_shared<MyWebView>(slider.url);
  if (flag == "6") return std::make_shared<VideoTimetable>("Live", true);
  if (flag == "7") return std::make_shared<FolderCourseById>(slider.itemId);
  if (flag == "11") return std::make_shared<Notes2>("Notes 2");
  if (flag == "20") {
    // A product banner may name no product. With an itemId of "" or "0" it opens the whole store,
    // with "42" the page of product 42.
    if (slider.itemId.empty() || slider.itemId == "0") return std::make_shared<Store>("Store");
    return std::make_shared<ProductInfoById>(slider.itemId);
  }
  if (flag == "25") return std::make_shared<TestPassScreen>(true, "Test Pass");
  return nullptr;
}

ViewRef SliderCard::build(BuildContext& context) const {
  // The handler keeps its own copy of the slider, so a tap doesn't rely on this card object still
  // being there. The slider's id in the key tells the cards apart.
  return GestureDetector({.key = ValueKey<std::string>("slider-card-" + slider.id),
                          .onTap =
                              [&context, slider = slider] {
                                if (flagText(slider).empty()) return;
                                // Null stands for a flag without a screen, such as "8", and must
                                // not reach moveTo().
                                if (auto target = handleBannerNavigation(slider)) moveTo(context, target);
                              },
                          // The whole banner shows, across the width it is given, however high
                          // the carousel is (300 in a landscape window).
                          .child = Padding({.padding = EdgeInsets::all(5),
                                            .child = SizedBox::expand(ImageBuilder(
                                                {.imageUrl = slider.imageLink, .fit = BoxFit::contain, .cornerRadius = 5}))})});
}

}  // namespace app
