/*
 * Shows a folder course as a page of tabs, in two stages. The first view asks the shared bloc for
 * the course's tab set and draws a spinner, an error with a retry, or the tabbed body once the set
 * arrives. The body turns that set into a bar and a list of pages, both in the order of the set
 * and driven by one controller. A course known just by its id is first fetched through a bloc of
 * its own, after which the page takes the loading screen's place. States are matched to a page by
 * the course id in text form.
 */
#include "app/screens/discussion/discussion.h"
#include "app/screens/folder_courses/folder_course_page.h"

#include <stdexcept>

#include "app/blocs/folder_course_content/folder_course_content_bloc.h"
#include "app/blocs/folder_level_courses/folder_level_courses_bloc.h"
#include "app/helpers/page_route.h"
#include "app/screens/course_demo/course_demo_screen.h"
#include "app/screens/feed/feed.h"
#include "app/screens/telegram/telegram.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/main.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"
#include "app/screens/folder_courses/folder_content_screens.h"
#include "app/screens/folder_courses/folder_course_overview.h"
#include "app/screens/folder_courses/folder_course_styles.h"
#include "app/screens/folder_courses/sub_folder_courses_screen.h"
#include "app/screens/group_chat/group_chat_rooms.h"
#include "app/screens/live/course_live_upcoming.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "app/screens/test_series/test_series_by_id.h"
#include "engine/nav/will_pop_scope.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using Kind = FolderCourseTabKind;
using models::textForm;

// Reads the course id out of whichever state type the variant holds; types without a `courseId`
// give an empty text.
std::string courseIdOf(const FolderCourseContentState& state) {
  return std::visit([](const auto& s) -> std::string {
    // The check is made at compile time for each state type, so a type without the field still
    // compiles and takes the other branch.
    if constexpr (requires { s.courseId; })
      return s.courseId;
    else
      return "";
  }, state);
}

class DetailState final : public State<FolderLevelCoursesDetailScreen> {
 public:
  void initState() override {
    // The id is read once, before the first build, and both the builder and `buildWhen` compare
    // states with this copy.
    id_ = textForm(view().course.id);
    load();
  }

  ViewRef build(BuildContext&) override {
    const std::string id = id_;
    auto page = BlocBuilder<FolderCourseContentBloc>(
        [this, id](BuildContext&, const FolderCourseContentState& state) -> ViewRef {
          const std::string title = textForm(view().course.courseName);
          // `buildWhen` judges just the next state, so the builder repeats the check for the state
          // the bloc already holds when the page opens. Another course's state gives the title
          // over an empty body.
          if (courseIdOf(state) == id) {
            // The loaded body brings its own scaffold and title, so it isn't wrapped in one here.
            if (const auto* loaded = std::get_if<FolderLevelCourseContentLoaded>(&state))
              return std::make_shared<FolderCourseDetailsBody>(view().course, *loaded);
            if (std::holds_alternative<FolderLevelCourseContentError>(state))
              return CustomScaffold({.body = UIHelper::commonErrorMessage(guarded([this] { load(); })), .title = title});
            // What is left for this course is neither loaded nor failed, so it counts as still
            // loading.
            return CustomScaffold({.body = Center(CircularProgressIndicator()), .title = title});
          }
          return CustomScaffold({.body = SizedBox::shrink(), .title = title});
        },
        // Tab sets of other course pages never replace this one's.
        {.buildWhen = [id](const FolderCourseContentState&, const FolderCourseContentState& next) { return courseIdOf(next) == id; }});
    // The base is put back before the future answers true, which lets the back step go ahead.
    return WillPopScope({.onWillPop = [] {
                           restoreBaseUrl();  // undoes a linked course's base
                           return Future<bool>::ready(true);
                         },
                         .child = page});
  }

 private:
  // Adds the load event after the frame, so the bloc is not asked while the view is still being
  // set up. The retry of the error message comes through here too and sends the same event again.
  void load() {
    addPostFrameCallback([this] {
      context().read<FolderCourseContentBloc>().add(LoadFolderCourseContentEvent{view().course, view().hideOverview});
    });
  }

  std::string id_;
};

class BodyState final : public State<FolderCourseDetailsBody> {
 public:
  // The controller is sized once, from the tab set the state starts with. Bar and pages share it,
  // so the number of tabs must stay the same for as long as this state lives.
  void initState() override { controller_ = std::make_unique<TabController>(static_cast<int>(view().tabs.tabs.size())); }

  ViewRef build(BuildContext&) override {
    const auto& tabs = view().tabs.tabs;
    Views column;
    if (textForm(view().course.isTgconnectEnabled) == "1")
      column.push_back(std::make_shared<TelegramLinkReminderWidget>(textForm(view().course.id), "10"));
    if (tabs.size() > 1) {
      std::vector<Tab> labels;
      // A tab's own label view wins over its text; the text is used when there is no such view.
      for (const auto& tab : tabs) labels.push_back(tab.customLabel ? Tab{.child = tab.customLabel} : Tab{.text = tab.label});
      column.push_back(TabBar({.controller = controller_.get(), .tabs = std::move(labels), .isScrollable = true, .buttons = true}));
    }
    Views pages;
    // Pages are added in the same order as the labels, so the third label opens the third page.
    // With a single tab there is no bar, but its page still goes through the controller.
    for (const auto& tab : tabs) pages.push_back(folderCourseTabPage(tab, view().course, view().tabs.live));
    // Expanded gives the pages the height left under the reminder and the bar.
    column.push_back(Expanded({.child = TabBarView({.controller = controller_.get(), .physics = ScrollPhysics::never,
                                                    .children = std::move(pages)})}));
    return CustomScaffold({.body = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)}),
                           .backgroundColor = Colors::white,
                           .title = textForm(view().course.courseName)});
  }

 private:
  std::unique_ptr<TabController> controller_;
};

class ByIdState final : public State<FolderCourseById> {
 public:
  ViewRef build(BuildContext&) override {
    const std::string id = view().id;
    // Navigation sits in the listener because a builder may run again for the same state and would
    // then push the page twice.
    auto shown = BlocConsumer<FolderLevelCoursesBloc>(
        {.listener = [](BuildContext& context, const FolderLevelCoursesState& state) {
           if (const auto* loaded = std::get_if<FolderCourseByIdLoaded>(&state))
             moveTo(context, std::make_shared<FolderLevelCoursesDetailScreen>(loaded->course), {.pushReplacement = true});
         },
         .builder = [](BuildContext&, const FolderLevelCoursesState& state) -> ViewRef {
           if (std::holds_alternative<FolderLevelCoursesNoData>(state)) return NoData({.message = "No Data found"});
           if (std::holds_alternative<FolderLevelCoursesError>(state)) return Offline();
           // The loaded state ends here as well, so the spinner stays up until the course page has
           // replaced this screen.
           return Loading();
         }});
    return BlocProvider<FolderLevelCoursesBloc>({.create = [id](BuildContext&) {
                                                   // The request is queued as the bloc is created, so
                                                   // redrawing the child doesn't send it again.
                                                   auto bloc = std::make_shared<FolderLevelCoursesBloc>(NetworkHelper());
                                                   bloc->add(LoadFolderCourseById{id});
                                                   return bloc;
                                                 },
                                                 .child = CustomScaffold({.body = shown})});
  }
};

}  // namespace

FolderLevelCoursesDetailScreen::FolderLevelCoursesDetailScreen(models::AllCourseData course, bool hideOverview)
    : course(std::move(course)), hideOverview(hideOverview) {
  // The key names the course, so pages of two courses have different keys. DetailState reads its
  // id once and would not follow a change of course.
  key = ValueKey<std::string>("folder-course-page-" + textForm(this->course.id));
}
std::unique_ptr<StateBase> FolderLevelCoursesDetailScreen::createState() const { return std::make_unique<DetailState>(); }
std::unique_ptr<StateBase> FolderCourseDetailsBody::createState() const { return std::make_unique<BodyState>(); }
std::unique_ptr<StateBase> FolderCourseById::createState() const { return std::make_unique<ByIdState>(); }

ViewRef courseDemoTab(const models::AllCourseData& course) { return std::make_shared<CourseDemoScreen>(CourseDemoScreenOptions{.course = course}); }

ViewRef folderCourseTabPage(const FolderCourseTab& tab, const models::AllCourseData& course,
                            const models::CourseLiveUpcomingData& live) {
  const std::string id = textForm(course.id);
  // There is no default case, so a compiler that checks enum switches can point out a new kind
  // that has no page yet.
  switch (tab.kind) {
    case Kind::overview: return customCourseOverviewScreen(course);
    case Kind::live:
      return std::make_shared<CourseLiveUpcoming>(
          CourseLiveUpcomingOptions{.courseId = id, .isFolderCourse = true, .preloaded = live, .course = course});
    case Kind::content: return std::make_shared<FolderLevelCourseContentScreen>(course, std::nullopt, "content-" + id);
    // Content and vod use the same screen: nullopt stands for the course itself, while vod names
    // another course. The last argument keeps them apart, for example "content-7" for course 7 and
    // "vod-9" for its vod course 9.
    case Kind::vod: return std::make_shared<FolderLevelCourseContentScreen>(course, tab.vodCourseId, "vod-" + tab.vodCourseId);
    case Kind::courses: return std::make_shared<SubFolderCoursesScreen>(id, "10");
    case Kind::demo: return courseDemoTab(course);
    case Kind::tests: return std::make_shared<CourseTestSeries>(id, false, true);
    case Kind::feed: return std::make_shared<Feed>("", id, false);
    case Kind::telegram: return std::make_shared<Telegram>(id, "10");
    // The two doubts tabs differ in their label and in the flag, which is false for all doubts and
    // true for the user's own.
    case Kind::allDoubts: return courseDoubtsTab(tab.label, false, id);
    case Kind::myDoubts: return courseDoubtsTab(tab.label, true, id);
    case Kind::groups: return std::make_shared<GroupChatRooms>(course, true);
  }
  throw std::invalid_argument("a folder-course tab of no known kind");  // every kind has its page above
}

}  // namespace app
