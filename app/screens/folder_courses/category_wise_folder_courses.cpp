/*
 * Shows folder courses as tabs, one for all batches and one for each course category. The state
 * starts loading as soon as it is created, and build shows a loader until the categories arrive; a
 * failure gives an error message whose retry loads again. Categories come from local storage first
 * and from the back-end only when nothing is stored. The course lists inside the tabs have their
 * own bar and title switched off, because the tab layout carries the title.
 */
#include "app/api/network_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/json.h"
#include "app/screens/folder_courses/folder_course_lists.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using Categories = std::vector<models::CourseCategoryData>;

// The stored folder-course categories when there are any (the dashboard writes them too), else
// the back-end's.
Future<Categories> loadCourseCategories() {
  storage::LocalRepo repo;
  auto stored = co_await repo.getFolderCourseCategories();
  // A stored list is returned without asking the back-end, so the tabs follow what was last saved.
  if (!stored.empty()) co_return stored;
  models::Json query{{"folder_course", "1"}};
  co_return co_await NetworkHelper().getCourseCategories(std::move(query));
}

class CategoryWiseState final : public State<CategoryWiseFolderCoursesScreen> {
 public:
  void initState() override { load(); }

  ViewRef build(BuildContext&) override {
    if (failed_) return UIHelper::commonErrorMessage(guarded([this] { setState([&] { load(); }); }));
    if (!categories_) return Loading();
    // An empty answer is not a failure: it gets a plain titled page without tabs and without a
    // retry.
    if (categories_->empty()) return CustomScaffold({.body = NoData(), .title = view().title});
    TabLayoutTabs tabs{{"All Batches", std::make_shared<FolderLevelCoursesScreen>(FolderLevelCoursesOptions{
                                           .title = "Folder Level Courses", .showTitle = false, .showAppBar = false})}};
    for (const auto& category : *categories_)
      tabs.emplace_back(category.examName, std::make_shared<FilterFolderCoursesScreen>(FilterFolderCoursesOptions{
                                               .examId = category.id, .title = category.examName, .showAppBar = false,
                                               .keepAlive = false, .showTitle = false}));
    return TabLayout({.title = view().title, .tabs = std::move(tabs), .useNestedScroll = true});
  }

 private:
  void load() {
    // Cleared first so that a retry leaves the error message for the loader; categories_ is still
    // unset after a failed load.
    failed_ = false;
    loadCourseCategories().then(guarded([this](Categories categories) { setState([&] { categories_ = std::move(categories); }); }),
                                guarded([this](std::exception_ptr) { setState([&] { failed_ = true; }); }));
  }

  std::optional<Categories> categories_;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<StateBase> CategoryWiseFolderCoursesScreen::createState() const { return std::make_unique<CategoryWiseState>(); }

}  // namespace app
