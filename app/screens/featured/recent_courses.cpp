/*
 * Draws the home's strip of featured courses and the cards in it. The strip listens to the
 * dashboard's shared bloc, which also carries unrelated states, so it reacts to loaded courses
 * alone and falls back on the last ones the bloc remembers. Each card gets its own copy of a
 * course and opens the course page on a tap.
 */
#include "app/screens/featured/recent_courses.h"

#include <algorithm>

#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"
#include "app/screens/catalogue/course_openers.h"
#include "app/ui/image_builder.h"
#include "app/ui/screen_context.h"
#include "app/ui/tab_layout/marquee_text.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::textForm;

// Expanded limits the text to the width left beside the icon, which is what makes a long feature
// end in an ellipsis on its single line.
ViewRef featureRow(const std::string& feature) {
  return Padding({.padding = EdgeInsets::only(15, 4, 15, 0),
                  .child = Row({.children = {Image::asset("assets/images/course_details_item.png", {.width = 15, .height = 15}),
                                             SizedBox({.width = 10}),
                                             Expanded({.child = Text(feature, {.style = TextStyle{.color = Color(0xFF707172),
                                                                                                 .fontSize = 11,
                                                                                                 .fontWeight = FontWeight::bold},
                                                                               .maxLines = 1,
                                                                               .overflow = TextOverflow::ellipsis})})}})});
}

}  // namespace

// The builder handles the first picture and the buildWhen filter the later ones, so both are
// needed: without the fallback a late-built strip would stay blank until the next load, and
// without the filter it would be rebuilt for unrelated states.
ViewRef RecentCourses::build(BuildContext&) const {
  return BlocBuilder<DashboardBloc>(
      [](BuildContext& context, const DashboardState& state) -> ViewRef {
        // Built after the dashboard has moved on to other signals, it starts from the courses
        // last said, not from nothing.
        const auto* loaded = std::get_if<RecentCoursesLoaded>(&state);
        if (!loaded) loaded = context.read<DashboardBloc>().latestOf<RecentCoursesLoaded>();
        // No courses have been loaded yet, so the strip takes no room and its heading is left out
        // too.
        if (!loaded) return SizedBox::shrink();
        Views cards;
        // The card stores the course by value, so it does not depend on the bloc's state after
        // this call.
        for (const auto& course : loaded->courses) cards.push_back(HorizontalCoursesCard(course));
        // The horizontal list gets a fixed height because it sits in a column that shrinks to its
        // content and so sets no height for it.
        return Column({.crossAxisAlignment = CrossAxisAlignment::start,
                       .mainAxisSize = MainAxisSize::min,
                       .children = {SizedBox({.height = 20}),
                                    Text("Featured Courses", {.style = TextStyle{.color = Colors::black, .fontSize = 18,
                                                                                 .fontWeight = FontWeight::w600}}),
                                    SizedBox({.height = 270,
                                              .child = ListView(std::move(cards), {.key = ValueKey<std::string>("featured-courses"),
                                                                                   .scrollDirection = engine::Axis::horizontal})})}});
      },
      // Keeps its last picture through the dashboard's other states.
      {.buildWhen = [](const DashboardState&, const DashboardState& next) {
        // Looks only at the incoming state, so a second load with new courses still redraws the
        // strip.
        return std::holds_alternative<RecentCoursesLoaded>(next);
      }});
}

// Course fields are carried values rather than plain strings, so they go through textForm before
// being shown or compared. With a screen width of 360 the product is 28800 and the cap of 340
// wins; the product is smaller only below a width of 4.25.
ViewRef HorizontalCoursesCard::build(BuildContext& context) const {
  // 80 times the width, as the card always did: 340 on any real screen.
  const double width = std::min(340.0, 80 * UIHelper::getWidth(context));
  // Picture and name are fixed; the feature lines are appended afterwards, so their number can
  // vary from none to four.
  Views children{ClipRRect({.borderRadius = BorderRadius{.topLeft = 6, .topRight = 6},
                            .child = AspectRatio({.aspectRatio = 16.0 / 9.0,
                                                  .child = ImageBuilder({.imageUrl = textForm(course.courseThumbnail),
                                                                         .fit = BoxFit::fill})})}),
                 SizedBox({.height = 10}),
                 Padding({.padding = EdgeInsets::symmetric(15, 0),
                          .child = MarqueeText(textForm(course.courseName),
                                               TextStyle{.fontSize = 16, .fontWeight = FontWeight::w600}, 30)})};
  // An absent or null feature is as empty as an empty one: no line.
  for (const auto* feature : {&course.courseFeature1, &course.courseFeature2, &course.courseFeature3, &course.courseFeature4})
    if (!feature->json().is_null() && !textForm(*feature).empty()) children.push_back(featureRow(textForm(*feature)));
  // Added after the loop, so the card ends with the same gap however many feature lines it has.
  children.push_back(SizedBox({.height = 10}));
  // A member cannot be captured by name, so this local copy shadows it. The tap handler then owns
  // its course and does not need this view to be alive.
  auto course = this->course;
  return GestureDetector(
      {.key = ValueKey<std::string>("featured-course-" + textForm(course.id)),
       .onTap = [&context, course] {
         // The comparison is exact and case-sensitive: "course" would not open anything.
         if (textForm(course.type) == "COURSE") catalogue::openFolderCourseDetail(context, course);
       },
       .child = Container({.width = width,
                           .margin = EdgeInsets::only(3, 10, 10, 10),
                           .decoration = BoxDecoration{.color = Colors::white,
                                                       .borderRadius = BorderRadius::circular(8),
                                                       .border = Border::all(BorderSide{Color(0xFFDFD5E3), 1})},
                           .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                            .mainAxisSize = MainAxisSize::min,
                                            .children = std::move(children)})})});
}

}  // namespace app
