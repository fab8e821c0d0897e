/*
 * Holds the course list screens and the tab page that joins them. The full list and the user's own
 * list each send a cache event and a network event to the shared bloc after the frame; a non-empty
 * answer is drawn, stored and used to collect topics. The free and paid list follows a bloc of its
 * own and stores nothing. The category list only reads the stored courses, so what it shows
 * depends on what the others have saved. The tab page builds one such list for each stored
 * category, behind two fixed tabs.
 */
#include "app/screens/catalogue/course_lists.h"

#include "app/blocs/free_paid_course/free_paid_course_bloc.h"
#include "app/blocs/paid_courses/paid_courses_bloc.h"
#include "app/helpers/notification_helper.h"
#include "app/helpers/style_helper.h"
#include "app/main.h"
#include "app/models/catalogue/carried_value.h"
#include "app/screens/catalogue/course_rules.h"
#include "app/screens/catalogue/course_views.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_keys.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using Courses = std::vector<models::AllCourseData>;
using storage::keys::kAllCoursesSlugsList;
using storage::keys::kMyCoursesSlugsList;

// Sends its requests without a tag and sets no filter, so each state of the shared bloc reaches
// onState() and draw(). Loaded courses are stored by the listener and drawn by the builder
// separately.
class AllCoursesViewState final : public State<AllCourses> {
 public:
  void initState() override {
    NotificationHelper::unsubscribeFromCachedSlugsList(kAllCoursesSlugsList).detach();
    loadAfterFrame();
  }
  // An outer rebuild loads again; the bloc's own redraws happen below, in the builder.
  void didUpdateView(const AllCourses&) override { loadAfterFrame(); }

  ViewRef build(BuildContext&) override {
    return BlocConsumer<PaidCoursesBloc>({.listener = [this](BuildContext&, const PaidCoursesState& state) { onState(state); },
                                          .builder = [this](BuildContext&, const PaidCoursesState& state) { return draw(state); }});
  }

 private:
  // After the frame, when the builder below follows the bloc: the stored list may answer at once.
  void loadAfterFrame() {
    addPostFrameCallback([this] {
      auto& bloc = context().read<PaidCoursesBloc>();
      // The cache event goes in first, so that stored courses can fill the page while the network
      // is asked.
      bloc.add(LoadAllCoursesCache{});
      bloc.add(LoadAllCourses{});
    });
  }

  void onState(const PaidCoursesState& state) {
    const auto* loaded = std::get_if<AllCoursesLoaded>(&state);
    if (!loaded) return;
    if (loaded->courses.empty()) {
      // Nothing stored yet: ask the network once more rather than show an empty page.
      context().read<PaidCoursesBloc>().add(LoadAllCourses{});
      return;
    }
    // Reached only with at least one course, so an empty answer does not overwrite the stored
    // list.
    storage::LocalRepo().setAllCourses(loaded->courses).detach();
    std::vector<std::string> topics;
    for (const auto& course : loaded->courses) topics.push_back(catalogue::courseTopic(course));
    topics_.addAll(topics, kAllCoursesSlugsList);
  }

  ViewRef draw(const PaidCoursesState& state) {
    // An empty list falls through to the loading view, which matches onState() asking the network
    // again for that same state.
    if (const auto* loaded = std::get_if<AllCoursesLoaded>(&state); loaded && !loaded->courses.empty())
      return catalogue::courseCardList(loaded->courses);
    if (std::holds_alternative<NoCourses>(state)) return NoData();
    if (const auto* error = std::get_if<CourseError>(&state))
      return catalogue::errorMessage(error->message, guarded([this] { loadAfterFrame(); }));
    return Loading();
  }

  catalogue::TopicSet topics_;
};

// The full list's answer is left out, so when both lists sit in the tab page, loading all courses
// neither redraws this one nor gets stored as the user's own. Errors, "no courses" and loading are
// state types that both lists react to.
bool isMyCoursesState(const PaidCoursesState& state) {
  return std::holds_alternative<MyCoursesLoaded>(state) || std::holds_alternative<CourseError>(state) ||
         std::holds_alternative<NoCourses>(state) || std::holds_alternative<CoursesLoading>(state);
}

// Works like the full list but with a state filter, and without reloading when an outer rebuild
// updates the view; only opening the screen or the error view's retry loads again.
class MyCoursesViewState final : public State<MyCourses> {
 public:
  void initState() override {
    NotificationHelper::unsubscribeFromCachedSlugsList(kMyCoursesSlugsList).detach();
    // Comes before load(), whose requests are sent after the frame and so follow the restored
    // address.
    restoreBaseUrl();
    load();
  }

  ViewRef build(BuildContext&) override {
    auto filter = [](const PaidCoursesState&, const PaidCoursesState& next) { return isMyCoursesState(next); };
    auto list = BlocConsumer<PaidCoursesBloc>({.listener = [this](BuildContext&, const PaidCoursesState& state) { onState(state); },
                                               .builder = [this](BuildContext&, const PaidCoursesState& state) { return draw(state); },
                                               .listenWhen = filter,
                                               .buildWhen = filter});
    // Inside the tab page the list is returned bare, because the tabs already sit in a page with a
    // title; the title given to this view is then not shown.
    if (!view().showAppBar) return list;
    return CustomScaffold({.body = list, .showDrawer = false, .title = view().title});
  }

 private:
  void onState(const PaidCoursesState& state) {
    const auto* loaded = std::get_if<MyCoursesLoaded>(&state);
    if (!loaded) return;
    // Only the network is asked again here, since repeating the cache event could bring back the
    // same empty list. Nothing is stored or added to the topics for an empty answer.
    if (loaded->courses.empty()) {
      context().read<PaidCoursesBloc>().add(LoadMyCourses{});
      return;
    }
    storage::LocalRepo().setMyCourses(loaded->courses).detach();
    std::vector<std::string> topics;
    // Topics come from the slug in text form, so a slug sent as a number works as well.
    for (const auto& course : loaded->courses)
      topics.push_back(NotificationHelper::courseTopic(models::textForm(course.courseSlug), true));
    // Saved under a key of its own, so opening the full list, which unsubscribes by its own key,
    // leaves these topics alone.
    topics_.addAll(topics, kMyCoursesSlugsList);
  }

  void load() {
    addPostFrameCallback([this] {  // see AllCourses
      auto& bloc = context().read<PaidCoursesBloc>();
      bloc.add(LoadMyCoursesCache{});
      bloc.add(LoadMyCourses{});
    });
  }

  ViewRef draw(const PaidCoursesState& state) {
    if (const auto* loaded = std::get_if<MyCoursesLoaded>(&state); loaded && !loaded->courses.empty()) {
      std::vector<ViewRef> cards;
      // The pointer leads into the list held by the bloc's state, so it is valid only while that
      // state lives. The expiry flag belongs to the whole answer and is the same for each card.
      for (const auto& course : loaded->courses) cards.push_back(StyleHelper::getMyCourseCard(&course, nullptr, loaded->expiryFlag));
      return catalogue::cardList(std::move(cards));
    }
    if (std::holds_alternative<NoCourses>(state)) return NoData();
    if (const auto* error = std::get_if<CourseError>(&state))
      return catalogue::errorMessage(error->message, guarded([this] { load(); }));
    return Loading();
  }

  catalogue::TopicSet topics_;
};

class FreePaidCourseViewState final : public State<FreePaidCourse> {
 public:
  void initState() override { load(); }
  void didUpdateView(const FreePaidCourse&) override { load(); }

  ViewRef build(BuildContext&) override {
    auto list = BlocBuilder<FreePaidCourseBloc>([this](BuildContext&, const FreePaidCourseState& state) -> ViewRef {
      if (std::holds_alternative<FreePaidCourseLoading>(state)) return Loading();
      if (const auto* loaded = std::get_if<FreePaidCourseLoaded>(&state)) return catalogue::courseCardList(loaded->courses);
      if (std::holds_alternative<FreePaidCourseNoData>(state)) return NoData();
      if (const auto* error = std::get_if<FreePaidCourseError>(&state))
        return catalogue::errorMessage(error->message, guarded([this] { load(); }));
      // Any state not named above ends in the offline view, so a new state type needs its own
      // branch before this line.
      return Offline();
    });
    return CustomScaffold({.body = list, .backgroundColor = Colors::white, .title = view().title});
  }

 private:
  void load() {
    addPostFrameCallback([this] { context().read<FreePaidCourseBloc>().add(LoadFreePaidCourse{}); });
  }
};

}  // namespace

std::unique_ptr<StateBase> AllCourses::createState() const { return std::make_unique<AllCoursesViewState>(); }
std::unique_ptr<StateBase> MyCourses::createState() const { return std::make_unique<MyCoursesViewState>(); }
std::unique_ptr<StateBase> FreePaidCourse::createState() const { return std::make_unique<FreePaidCourseViewState>(); }

ViewRef CategoryCourses::build(BuildContext&) const {
  // Copied into a local so that the builder, which runs once the read is done, holds the text
  // itself and not a pointer to this view.
  const std::string category = this->category;
  // No request is sent and no bloc is followed: the page shows the courses as they were stored
  // when the read ran.
  return FutureBuilder<Courses>({.start = [] { return storage::LocalRepo().getAllCourses(); },
                                 .builder = [category](BuildContext&, const AsyncSnapshot<Courses>& stored) -> ViewRef {
                                   if (stored.connectionState != ConnectionState::done) return Loading();
                                   Courses kept;
                                   // A failed read has no data and leaves kept empty, so it ends
                                   // in the same "no data" view as a category without courses. The
                                   // match is categoryMentions, not the inCategory rule used by
                                   // the categorized lists.
                                   if (stored.data)
                                     for (const auto& course : *stored.data)
                                       if (catalogue::categoryMentions(course, category)) kept.push_back(course);
                                   if (kept.empty()) return NoData();
                                   return catalogue::courseCardList(kept);
                                 }});
}

ViewRef PaidCourses::build(BuildContext&) const {
  using Categories = std::vector<models::CourseCategoryData>;
  return FutureBuilder<Categories>(
      {.start = [] { return storage::LocalRepo().getCourseCategories(); },
       .builder = [](BuildContext&, const AsyncSnapshot<Categories>& stored) -> ViewRef {
         // The tabs cannot be built before the categories are known, so even the two fixed ones
         // wait for this read, and a read without data leaves the loading view up.
         if (stored.connectionState != ConnectionState::done || !stored.data) return Loading();
         // The fixed tabs come first and one per stored category follows, so 3 categories give 5
         // tabs, and no stored category still gives these two.
         TabLayoutTabs tabs{{"My Batches", MyCourses({.showAppBar = false, .title = "My Courses"})},
                            {"All Batches", AllCourses()}};
         // The category's name serves as both the tab's label and the text its courses are matched
         // against, so changing one here changes the other.
         for (const auto& category : *stored.data) tabs.emplace_back(category.examCategory, CategoryCourses(category.examCategory));
         return TabLayout({.title = "Batches", .tabs = std::move(tabs), .useNestedScroll = true, .useButtonsTabBar = true});
       }});
}

}  // namespace app
