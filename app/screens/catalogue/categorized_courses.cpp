/*
 * Leads from the stored categories to their courses. Tapping a category row opens a screen that
 * asks the shared bloc for the sub-categories, and the exam filter screen does the same with an
 * event of its own. Both hand the bloc's state to subCategoryPage, which builds a course list for
 * each sub-category, or a single one when there are none. Those lists then send their own requests
 * through the same bloc, so the two screens must react only to sub-category answers.
 */
#include "app/screens/catalogue/categorized_courses.h"

#include "app/blocs/paid_courses/paid_courses_bloc.h"
#include "app/helpers/page_route.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/state_views.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

const IconData kChevronRight{0xe15f, "MaterialIcons", "chevron_right"};

ViewRef categoryRow(BuildContext& context, const models::CourseCategoryData& category) {
  // Copied because the tap handler runs after this function has returned, when the category
  // reference may no longer be valid.
  const std::string name = category.examCategory;
  // A radius of 22 is half of the 44 side, which makes the logo a circle.
  auto logo = ClipRRect({.borderRadius = BorderRadius::circular(22),
                         .child = ImageBuilder({.imageUrl = category.examLogo, .height = 44, .width = 44, .cornerRadius = 22})});
  return InkWell({.key = ValueKey<std::string>("category-" + name),
                  .onTap = [&context, name] { moveTo(context, std::make_shared<CategorizedTab>(name)); },
                  .child = Padding({.padding = EdgeInsets::symmetric(15, 10),
                                    .child = Row({.children = {logo, SizedBox({.width = 15}),
                                                               Expanded({.child = Text(name, {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold}})}),
                                                               Icon(kChevronRight, {.color = Color(0xFF757575)})}})})});
}

// Keeps the page in place while its lists work. Without this filter, the courses loaded for a list
// inside the page would reach subCategoryPage, match neither answer and replace the page, with
// that list in it, by the loading view.
bool isSubCategoryAnswer(const PaidCoursesState&, const PaidCoursesState& next) {
  return std::holds_alternative<SubCategoriesLoaded>(next) || std::holds_alternative<NoSubCategories>(next);
}

// What both sub-category screens show for the bloc's state. `titled`: the single pages carry
// the category as their title; `query`: the lists ask the back-end by sub-category.
ViewRef subCategoryPage(const PaidCoursesState& state, const std::string& category, bool titled, bool query) {
  const std::string title = titled ? category : "";
  // Each list filters on the whole category; the sub-category narrows the result only through the
  // request, when query is on. The lambda captures by reference, so it must not outlive this call.
  auto list = [&](const std::string& subCategory) -> ViewRef {
    return std::make_shared<CategorizedAllCourses>(
        CategorizedAllCoursesOptions{.category = category, .subCategory = subCategory, .query = query});
  };
  if (const auto* loaded = std::get_if<SubCategoriesLoaded>(&state)) {
    const auto& subs = loaded->subCategories;
    if (subs.size() == 1) return CustomScaffold({.body = list(subs[0].subExamCategory), .title = title});
    TabLayoutTabs tabs;
    for (const auto& sub : subs) tabs.emplace_back(sub.subExamCategory, list(sub.subExamCategory));
    auto page = std::make_shared<TabLayout>(TabLayoutOptions{.tabs = std::move(tabs), .useNestedScroll = true, .useButtonsTabBar = true});
    // The key carries the number of tabs, so going from 3 to 4 sub-categories makes a new tab page
    // instead of updating the old one with a different tab count.
    page->key = ValueKey<std::string>("sub-categories-" + std::to_string(subs.size()));
    return page;
  }
  // With no sub-categories the category takes their place, so with query on it is also what the
  // list sends as exam_name.
  if (std::holds_alternative<NoSubCategories>(state)) return CustomScaffold({.body = list(category), .title = title});
  // Reached before the first answer, and also when the shared bloc still holds some other state as
  // the screen opens.
  return CustomScaffold({.body = Loading()});
}

class CategorizedTabViewState final : public State<CategorizedTab> {
 public:
  void initState() override { load(); }
  void didUpdateView(const CategorizedTab&) override { load(); }
  ViewRef build(BuildContext&) override {
    const std::string category = view().category;
    return BlocBuilder<PaidCoursesBloc>(
        [category](BuildContext&, const PaidCoursesState& state) { return subCategoryPage(state, category, true, false); },
        {.buildWhen = isSubCategoryAnswer});
  }

 private:
  // After the frame, when the builder follows the bloc.
  void load() {
    // The category is read when the callback runs, not when it is queued, so the request uses the
    // view that is current by then.
    addPostFrameCallback([this] { context().read<PaidCoursesBloc>().add(LoadSubCategories{view().category}); });
  }
};

// Differs from the state above in three ways: it sends the exam inside a JSON object, gives the
// plain page no title, and has each list send its sub-category.
class PC3FilterCoursesViewState final : public State<PC3FilterCourses> {
 public:
  void initState() override { load(); }
  void didUpdateView(const PC3FilterCourses&) override { load(); }
  ViewRef build(BuildContext&) override {
    const std::string exam = view().exam;
    return BlocBuilder<PaidCoursesBloc>(
        [exam](BuildContext&, const PaidCoursesState& state) { return subCategoryPage(state, exam, false, true); },
        {.buildWhen = isSubCategoryAnswer});
  }

 private:
  void load() {
    addPostFrameCallback([this] {
      context().read<PaidCoursesBloc>().add(LoadPC3FilterCourses{models::JsonValue(models::Json{{"exam", view().exam}})});
    });
  }
};

}  // namespace

ViewRef CategorizedCourses::build(BuildContext&) const {
  using Categories = std::vector<models::CourseCategoryData>;
  auto rows = FutureBuilder<Categories>(
      {.start = [] { return storage::LocalRepo().getCourseCategories(); },
       .builder = [](BuildContext& context, const AsyncSnapshot<Categories>& stored) -> ViewRef {
         // A read that is still running and one that ended without data both show the loading
         // view. An empty stored list counts as data and gives a list with no rows.
         if (stored.connectionState != ConnectionState::done || !stored.data) return Loading();
         Views children;
         for (const auto& category : *stored.data) children.push_back(categoryRow(context, category));
         return ListView(std::move(children));
       }});
  return CustomScaffold({.body = rows, .backgroundColor = Colors::white, .title = "Select Category"});
}

std::unique_ptr<StateBase> CategorizedTab::createState() const { return std::make_unique<CategorizedTabViewState>(); }
std::unique_ptr<StateBase> PC3FilterCourses::createState() const { return std::make_unique<PC3FilterCoursesViewState>(); }

}  // namespace app
