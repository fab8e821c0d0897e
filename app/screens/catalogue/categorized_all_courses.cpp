/*
 * Shows the courses of one category, fetched through a bloc that other lists use too. Each load
 * takes a new tag, starts reading the stored list and, after the frame, sends a request carrying
 * that tag; only an answer with the same tag reaches the listener and redraws the list. The
 * listener stores the whole answer and collects its topics, while drawing filters the courses by
 * category. Until the answer comes, the stored courses of the category stand in for it.
 */
#include "app/blocs/paid_courses/paid_courses_bloc.h"
#include "app/helpers/notification_helper.h"
#include "app/models/json.h"
#include "app/screens/catalogue/categorized_courses.h"
#include "app/screens/catalogue/course_rules.h"
#include "app/screens/catalogue/course_views.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_keys.h"
#include "app/ui/state_views.h"
#include "engine/views/bloc_builder.h"

using namespace engine;

namespace app {

namespace {

using Courses = std::vector<models::AllCourseData>;
using storage::keys::kAllCoursesSlugsList;

// Every list's requests get tags of their own, so answers never cross between lists.
std::uint64_t nextRequestTag() {
  // Numbers start at 1 and are shared by all lists in the process. The counter has no lock, so it
  // must be used from one thread only.
  static std::uint64_t last = 0;
  return ++last;
}

// The choice is made at compile time: a state type without a tag member gives nullopt, which never
// equals the tag of a list that has loaded.
CourseRequestTag tagOf(const PaidCoursesState& state) {
  return std::visit([](const auto& s) -> CourseRequestTag {
    if constexpr (requires { s.tag; })
      return s.tag;
    else
      return std::nullopt;
  }, state);
}

bool isListAnswer(const PaidCoursesState& state) {
  return std::holds_alternative<AllCoursesLoaded>(state) || std::holds_alternative<CourseError>(state) ||
         std::holds_alternative<NoCourses>(state);
}

class CategorizedAllCoursesViewState final : public State<CategorizedAllCourses> {
 public:
  void initState() override {
    NotificationHelper::unsubscribeFromCachedSlugsList(kAllCoursesSlugsList).detach();
    load();
  }
  // Each update takes a new tag, so an answer still on its way to the previous request is ignored.
  void didUpdateView(const CategorizedAllCourses&) override { load(); }

  ViewRef build(BuildContext&) override {
    auto mine = [this](const PaidCoursesState&, const PaidCoursesState& next) { return answersMe(next); };
    return BlocConsumer<PaidCoursesBloc>({.listener = [this](BuildContext&, const PaidCoursesState& state) { onAnswer(state); },
                                          .builder = [this](BuildContext&, const PaidCoursesState& state) { return draw(state); },
                                          .listenWhen = mine,
                                          .buildWhen = mine});
  }

 private:
  bool answersMe(const PaidCoursesState& state) const { return isListAnswer(state) && tagOf(state) == tag_; }

  void load() {
    tag_ = nextRequestTag();
    // The stored list fills the wait; its arrival alone does not redraw.
    const std::uint64_t read = *tag_;
    // A slow read may end after a newer load has begun. If load 7 is followed by load 8, the read
    // of 7 finds tag_ at 8 and its courses are dropped. A failed read is ignored, since the
    // request goes out regardless.
    storage::LocalRepo().getAllCourses().then(guarded([this, read](Courses courses) {
      if (tag_ == read) stored_ = std::move(courses);
    }), [](std::exception_ptr) {});
    // With query on and the sub-category "Maths" this is {"exam_name": "Maths"}; otherwise it is
    // an empty object, not null.
    models::Json query = view().query ? models::Json{{"exam_name", view().subCategory}} : models::Json::object();
    // After the frame, when the builder follows the bloc.
    addPostFrameCallback([this, query = models::JsonValue(std::move(query)), tag = tag_] {
      context().read<PaidCoursesBloc>().add(LoadAllCourses{query, tag});
    });
  }

  void onAnswer(const PaidCoursesState& state) {
    const auto* loaded = std::get_if<AllCoursesLoaded>(&state);
    if (!loaded) return;
    // Stored unfiltered, because draw() picks out the category again when it reads the stored
    // list.
    storage::LocalRepo().setAllCourses(loaded->courses).detach();
    std::vector<std::string> topics;
    try {
      // Topics are gathered in full before any is added, so a course that cannot be read leaves no
      // partial set behind.
      for (const auto& course : inCategory(loaded->courses)) topics.push_back(catalogue::courseTopic(course));
    } catch (const models::JsonReadError&) {
      return;  // the list shows the error view in its place
    }
    topics_.addAll(topics, kAllCoursesSlugsList);
  }

  // Tests the tag again because the builder can also run without a new answer, for instance on the
  // first build, when the bloc may hold a state meant for another list.
  ViewRef draw(const PaidCoursesState& state) {
    if (answersMe(state)) {
      if (const auto* loaded = std::get_if<AllCoursesLoaded>(&state)) return catalogue::courseCardList(inCategory(loaded->courses));
      if (const auto* error = std::get_if<CourseError>(&state))
        return catalogue::errorMessage(error->message, guarded([this] { load(); }));
      return NoData();
    }
    if (stored_) {
      auto courses = inCategory(*stored_);
      // Stored courses without one of this category do not mean there are none, so the loading
      // view stays until the request is answered.
      if (!courses.empty()) return catalogue::courseCardList(courses);
    }
    return Loading();
  }

  Courses inCategory(const Courses& courses) const {
    Courses kept;
    for (const auto& course : courses)
      if (catalogue::inCategory(course, view().category)) kept.push_back(course);
    return kept;
  }

  CourseRequestTag tag_;
  // Not cleared by a reload: the old courses stay available until a newer read replaces them.
  std::optional<Courses> stored_;
  catalogue::TopicSet topics_;
};

}  // namespace

std::unique_ptr<StateBase> CategorizedAllCourses::createState() const {
  return std::make_unique<CategorizedAllCoursesViewState>();
}

}  // namespace app
