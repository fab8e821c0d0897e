/*
 * Lists the linked courses and opens, previews or buys them, switching the API base to the
 * course's institute where needed. Each card action except the normal purchase goes through
 * switchToLinkedCourse, which shows a loader, changes the base and reports a failure; only a true
 * result lets the action go on. The changed base outlasts the call, so it is put back on leaving
 * the screen, before a normal purchase and when a course's tabs close. The card's coroutines own a
 * copy of the course but hold only a reference to the context.
 */
#include "app/screens/linked_courses/linked_courses_screen.h"

#include "app/blocs/linked_courses/linked_courses_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/error_text.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/main.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"
#include "app/screens/catalogue/all_course_card.h"
#include "app/screens/catalogue/course_openers.h"
#include "app/screens/catalogue/course_views.h"
#include "app/screens/live/course_live_upcoming.h"
#include "app/screens/purchased_course/course_tree_screens.h"
#include "app/ui/buttons.h"
#include "app/ui/style_convert.h"
#include "app/ui/state_views.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/nav/navigator.h"
#include "engine/nav/will_pop_scope.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::textForm;

// True only for a JSON number: 0 and 0.0 both match 0, the string "0" does not. The two tests
// below compare the text form instead.
bool isNumber(const models::JsonValue& value, int number) {
  const auto& json = value.json();
  return json.is_number() && json == number;
}
bool isFolderCourse(const models::AllCourseData& course) { return textForm(course.folderWiseCourse) == "1"; }
bool isFreeByText(const models::AllCourseData& course) { return textForm(course.price) == "-10"; }

class LinkedCoursesScreenState final : public State<LinkedCoursesScreen> {
 public:
  ViewRef build(BuildContext& context) override {
    // Every outer build reloads; the bloc's own redraws happen in the builder below.
    context.read<LinkedCoursesBloc>().add(LoadLinkedCourses{});
    // Loading, no data and error are settled first. A state that is none of these and not loaded
    // either draws an empty box, so courses is not read through a null pointer.
    auto list = BlocBuilder<LinkedCoursesBloc>([](BuildContext&, const LinkedCoursesState& state) -> ViewRef {
      if (std::holds_alternative<LinkedCoursesLoading>(state)) return Center({.child = CircularProgressIndicator()});
      if (std::holds_alternative<LinkedCoursesNoData>(state)) return NoData({.message = "No Linked Courses"});
      if (std::holds_alternative<LinkedCoursesError>(state)) return UIHelper::commonErrorMessage();
      const auto* loaded = std::get_if<LinkedCoursesLoaded>(&state);
      if (!loaded) return SizedBox::shrink();
      Views cards;
      for (const auto& course : loaded->courses) cards.push_back(LinkedCourseCard(course));
      return catalogue::cardList(std::move(cards));
    });
    // This button pops the route itself, while WillPopScope below answers a back request. Each
    // restores the base, so both ways out leave the screen underneath on the own API.
    auto back = IconButton({.key = ValueKey<std::string>("linked-courses-back"),
                            .onPressed = [&context] {
                              restoreBaseUrl();
                              Navigator::of(context).pop();
                            },
                            .child = Icon(Icons::arrowBack)});
    auto page = Scaffold({.appBar = AppBar({.leading = back,
                                            .title = Image::asset(AssetHelper::toolbarLogo().path, {.width = 200, .height = 50}),
                                            // The toolbar logo is drawn for the home bar's colour.
                                            .backgroundColor = toColor(FlavorConfig::instance().homeAppBarColor),
                                            .foregroundColor = Colors::white,
                                            .elevation = 0,
                                            .centerTitle = true}),
                          .body = list});
    return WillPopScope({.onWillPop = []() -> Future<bool> {
                           restoreBaseUrl();
                           co_return true;
                         },
                         .child = page});
  }
};

ViewRef featureLines(const models::AllCourseData& course) {
  Views lines;
  // All five features are added, blank or not; how a blank one looks is left to FeatureWidget.
  for (const auto* feature : {&course.courseFeature1, &course.courseFeature2, &course.courseFeature3,
                              &course.courseFeature4, &course.courseFeature5})
    lines.push_back(FeatureWidget(textForm(*feature)));
  return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min, .children = std::move(lines)});
}

// The course is taken by value because the card may be rebuilt while the switch is awaited, and
// the coroutine frame then still owns its copy. After a failed switch nothing opens, as the
// message has already been shown.
Future<void> viewDetails(BuildContext& context, models::AllCourseData course) {
  if (co_await switchToLinkedCourse(context, course)) catalogue::openCourseDetails(context, textForm(course.id));
}

Future<void> demoOrFree(BuildContext& context, models::AllCourseData course) {
  // A course that is not free is opened like a bought one, through _viewCourse. That does its own
  // switch, so switching here as well would show the loader twice.
  if (!isFreeByText(course)) {
    // A named future: g++ 12 frees this frame early on a `co_return co_await` of a void future.
    auto viewing = _viewCourse(context, std::move(course));
    co_await std::move(viewing);
    co_return;
  }
  // buyCourseForFree is called with the institute's base still set, unlike the paid purchase in
  // notPaidLayout, which restores the own base first.
  if (co_await switchToLinkedCourse(context, course)) catalogue::buyCourseForFree(context, course);
}

// The buttons depend on two tests. A folder course gets no "View Details"; a price of "-10" gives
// "Buy for Free" and another price, such as "499", gives "View Demo".
ViewRef notPaidLayout(BuildContext& context, const models::AllCourseData& course) {
  Views buttons;
  if (!isFolderCourse(course))
    buttons.push_back(SecondaryButton({.onPressed = [&context, course] { viewDetails(context, course).detach(); },
                                       .text = "View Details",
                                       .isFullWidth = true}));
  const bool free = isFreeByText(course);
  buttons.push_back(SecondaryButton({.onPressed = [&context, course] { demoOrFree(context, course).detach(); },
                                     .text = free ? "Buy for Free" : "View Demo",
                                     .isFullWidth = true}));
  // When buyNowButton gives back null, no further button is added. The own base is restored first
  // so that the purchase does not start on an institute's base set by an earlier action.
  if (auto buy = catalogue::buyNowButton(free, [&context, course] {
        restoreBaseUrl();
        catalogue::startPurchase(context, course, catalogue::PurchaseOf::linkedCourse);
      }))
    buttons.push_back(std::move(buy));
  return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min, .children = std::move(buttons)});
}

}  // namespace

std::unique_ptr<StateBase> LinkedCoursesScreen::createState() const { return std::make_unique<LinkedCoursesScreenState>(); }

ViewRef LinkedCourseCard::build(BuildContext& context) const {
  // This one flag decides both the price line and the buttons: the number 0 gives notPaidLayout,
  // while 1 gives a single "View Course".
  const bool notPaid = isNumber(course.isPaid, 0);
  Views children{catalogue::courseThumbnail(course.courseThumbnail), SizedBox({.height = 10}),
                 Text(textForm(course.courseName), {.style = catalogue::kTitleStyle})};
  if (!isFolderCourse(course)) children.push_back(featureLines(course));
  if (notPaid)
    children.push_back(Text("₹" + textForm(course.price), {.key = ValueKey<std::string>("linked-price"), .style = catalogue::kTitleStyle}));
  children.push_back(SizedBox({.height = 10}));
  if (notPaid)
    children.push_back(notPaidLayout(context, course));
  else
    children.push_back(PrimaryButton({.onPressed = [&context, course = course] { _viewCourse(context, course).detach(); },
                                      .text = "View Course",
                                      .isFullWidth = true}));
  return catalogue::courseBox(context, Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                               .mainAxisSize = MainAxisSize::min,
                                               .children = std::move(children)}));
}

Future<bool> switchToLinkedCourse(BuildContext& context, models::AllCourseData course) {
  const auto& linkedId = course.linkedCourseId.json();
  // Checked before the loader goes up, so a throw here leaves no dialog on the screen. Past this
  // point the address can be dereferenced and the id read as a string.
  if (!course.linkedApiUrl || !linkedId.is_string() || linkedId.get_ref<const std::string&>().empty())
    throw models::JsonReadError("a linked course needs its API address and \"linked_course_id\"");
  UIHelper::showLoaderDialog(context);
  auto& navigator = Navigator::of(context);
  // The failure is kept as text so that success and failure share the single pop that closes the
  // loader. That pop has to come before the message, because it removes whatever is on top.
  std::optional<std::string> failure;
  try {
    co_await setNewBaseUrlForLinkedCourses(*course.linkedApiUrl, linkedId.get<std::string>(), false);
  } catch (...) {
    failure = errorText(std::current_exception());
  }
  navigator.pop();  // the loader
  if (failure) {
    UIHelper::showMessage(context, *failure);
    co_return false;
  }
  co_return true;
}

Future<void> _viewCourse(BuildContext& context, models::AllCourseData course) {
  if (!co_await switchToLinkedCourse(context, course)) co_return;
  if (isFolderCourse(course)) {
    if (textForm(course.type) == "COURSE") catalogue::openFolderCourse(context, course);
    co_return;
  }
  const std::string id = textForm(course.id);
  // isFolderCourse and preloaded keep their defaults, false and empty, since only a classic course
  // gets this far and no classes have been loaded for it here.
  CourseLiveUpcomingOptions live{.courseId = id, .course = course};
  TabLayoutOptions options{.tabs = {{"Recorded", std::make_shared<CourseSubjects>(id, isNumber(course.isPaid, 1), course)},
                                    {"Live", std::make_shared<CourseLiveUpcoming>(std::move(live))}},
                           .useNestedScroll = true,
                           .useButtonsTabBar = true};
  auto& navigator = Navigator::of(context);
  // The wait lasts until the tab page is closed, so the institute's base stays set while the tabs
  // are open. Restoring it without waiting would send their later loads to the own base.
  co_await navigator.push(pageRoute(std::make_shared<TabLayout>(std::move(options))));
  // Back on the list: the own base again.
  restoreBaseUrl();
}

}  // namespace app
