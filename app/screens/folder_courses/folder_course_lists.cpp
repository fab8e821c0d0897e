/*
 * Supplies the states of the browsing, free and exam-filtered folder lists, all resting on
 * CourseListState: each chooses the event to request and wraps the shared list in `listPage`. The
 * browsing state also handles going back, by replacing its screen with one whose options describe
 * the folder above. The other two start an unsubscribe from the cached topics before the base
 * state asks for courses. Folder ids are text throughout, with "-1" for the top level or an
 * unknown folder.
 */
#include "app/screens/folder_courses/folder_course_lists.h"

#include "app/api/network_helper.h"
#include "app/helpers/notification_helper.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/page_route.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"
#include "app/screens/folder_courses/folder_course_list_base.h"
#include "app/screens/folder_courses/folder_course_styles.h"
#include "app/screens/membership/connect_youtube_widget.h"
#include "app/ui/common_app_bar.h"
#include "app/ui/custom_scaffold.h"
#include "engine/nav/navigator.h"
#include "engine/nav/will_pop_scope.h"

using namespace engine;

namespace app {

namespace {

using folder_courses::CourseListState;

// The list under the common app bar when the screen has one; the app bar's back arrow asks the
// route to pop, which the screen's back rule decides.
ViewRef listPage(ViewRef list, bool showAppBar, std::optional<std::string> title) {
  Views column;
  if (showAppBar) column.push_back(commonAppBar({.titleText = std::move(title)}));
  // Expanded gives the scrolling list the height left under the app bar; in a plain column its
  // height would be unbounded.
  column.push_back(Expanded({.child = Container({.color = Colors::white, .child = std::move(list)})}));
  return Container({.color = Colors::white, .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)})});
}

class BrowseState final : public CourseListState<FolderLevelCoursesScreen> {
 public:
  bool wantKeepAlive() const override { return true; }

  ViewRef build(BuildContext& context) override {
    return WillPopScope({.onWillPop = [this] { return moveBack(); },
                         .child = listPage(CourseListState::build(context), view().showAppBar,
                                           view().showTitle ? view().title : std::nullopt)});
  }

 protected:
  ViewRef card(const models::AllCourseData& course) const override { return folderLevelCourseCard(course, view().initialParentId); }

  FolderLevelCoursesEvent request(CourseRequestTag tag) const override {
    const auto& v = view();
    // Lists by `parent_id` unless the folder was reached by going back and the one above it is
    // unknown. With parentId "12" and currentFolderId "-1" it asks for the children of "12"; with
    // parentId "5", currentFolderId "12" and upperFolderId "-1" it sends "12" as
    // `current_folder_id` instead.
    if (v.currentFolderId == "-1" || v.upperFolderId != "-1" || v.parentId == "-1")
      return LoadFolderCourses{{{"parent_id", v.parentId}}, tag};
    return LoadFolderCoursesParent{{{"current_folder_id", v.currentFolderId}}, tag};
  }

  // The fallback goes out under the tag already in use, so its answer passes the same filter, and
  // the list shows the loading view meanwhile.
  void onOwnState(const FolderLevelCoursesState& state) override {
    // An empty parent listing falls back to the top level.
    if (std::holds_alternative<ParentFolderLevelCoursesNoData>(state)) sendOwn(LoadFolderCourses{{{"parent_id", "-1"}}, tag_});
    CourseListState::onOwnState(state);
  }

 private:
  // True closes the screen; a climb replaces it and keeps the route.
  Future<bool> moveBack() {
    // A copy, because the values are needed again after the await, when the view may have changed.
    const FolderLevelCoursesOptions here = view();
    if (here.parentId == "-1") co_return true;
    // Climbs only away from the starting folder, and only if the folder above is known or browsing
    // began at the top. With parentId "12" and upperFolderId "-1", a start at "-1" climbs, while a
    // start at "4" closes the screen.
    if (!((here.upperFolderId != "-1" || here.initialParentId == "-1") && here.parentId != here.initialParentId)) co_return true;
    models::AllCourseData parent;
    try {
      parent = co_await NetworkHelper().getCurrentFolderParentId(here.parentId);
    } catch (...) {
      co_return false;  // the student stays here
    }
    // The screen may have been removed during the request, and `context()` must not be used after
    // that.
    if (!mounted()) co_return false;
    // Shifts the ids up one step: from parentId "12" under "5", the new screen lists "5" with "12"
    // as the folder just left. The starting folder is passed on unchanged, so the climb still ends
    // there.
    FolderLevelCoursesOptions up{.parentId = here.upperFolderId,
                                 .initialParentId = here.initialParentId,
                                 .currentFolderId = here.parentId,
                                 .upperFolderId = models::textForm(parent.parentId),
                                 .title = models::textForm(parent.courseName)};
    // The replacement does the navigation itself, hence the false below: true would let the pop go
    // ahead as well.
    moveTo(context(), std::make_shared<FolderLevelCoursesScreen>(std::move(up)), {.pushReplacement = true});
    co_return false;
  }
};

class FreeState final : public CourseListState<FreeFolderCoursesScreen> {
 public:
  bool wantKeepAlive() const override { return true; }
  void initState() override {
    // Started before the base asks for courses, because the answer stores its topics under this
    // same key. Being detached, it does not hold up the list.
    NotificationHelper::unsubscribeFromCachedSlugsList(storage::keys::kAllCoursesSlugsList).detach();
    CourseListState::initState();
  }
  ViewRef build(BuildContext& context) override { return listPage(CourseListState::build(context), true, view().title); }

 protected:
  FolderLevelCoursesEvent request(CourseRequestTag tag) const override { return LoadFreeFolderCourses{{{"parent_id", "-1"}}, tag}; }
};

class FilterState final : public CourseListState<FilterFolderCoursesScreen> {
 public:
  // Unlike the other two lists, this one leaves the choice to whoever creates the screen.
  bool wantKeepAlive() const override { return view().keepAlive; }
  void initState() override {
    NotificationHelper::unsubscribeFromCachedSlugsList(storage::keys::kAllCoursesSlugsList).detach();
    CourseListState::initState();
  }
  ViewRef build(BuildContext& context) override {
    return listPage(CourseListState::build(context), view().showAppBar, view().showTitle ? view().title : std::nullopt);
  }

 protected:
  ViewRef card(const models::AllCourseData& course) const override { return folderLevelCourseCard(course); }
  // The edition's membership card, when it has one, above the courses.
  ViewRef leading() const override {
    // A null view makes `drawList` begin with the first course. The card appears only with a
    // loaded list, not with the empty or error view.
    if (!StyleHelper::getLeadingCustomWidgetForFolderCourses()) return nullptr;
    return std::make_shared<ConnectYouTubeWidget>();
  }
  FolderLevelCoursesEvent request(CourseRequestTag tag) const override {
    return LoadFilterFolderCourses{{{"start", "-1"}, {"exam_id", view().examId}}, tag};
  }
};

}  // namespace

FolderLevelCoursesScreen::FolderLevelCoursesScreen(FolderLevelCoursesOptions options) : FolderLevelCoursesOptions(std::move(options)) {
  // The key follows the listed folder alone: screens for "5" and "12" differ, while two for "5"
  // share a key even if their other ids differ.
  key = ValueKey<std::string>("folder-level-courses-" + parentId);
}
std::unique_ptr<StateBase> FolderLevelCoursesScreen::createState() const {
  return std::make_unique<BrowseState>();
}

std::unique_ptr<StateBase> FreeFolderCoursesScreen::createState() const { return std::make_unique<FreeState>(); }

FilterFolderCoursesScreen::FilterFolderCoursesScreen(FilterFolderCoursesOptions options)
    : FilterFolderCoursesOptions(std::move(options)) {}
std::unique_ptr<StateBase> FilterFolderCoursesScreen::createState() const { return std::make_unique<FilterState>(); }

ViewRef filterFolderCoursesScreen(const std::string& examId, const std::string& title) {
  return std::make_shared<FilterFolderCoursesScreen>(FilterFolderCoursesOptions{.examId = examId, .title = title});
}

}  // namespace app
