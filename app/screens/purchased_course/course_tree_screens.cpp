/*
 * Walks the student down a purchased course: subjects, topics, sometimes concepts, then the
 * recorded items. The subject, topic and recorded screens own a bloc, ask it to load when they
 * start and redraw from its states. The concept screen loads nothing, because the topic tap has
 * already fetched its list. Course and topic ids, the purchase flag and the course are passed from
 * screen to screen, so a lower screen does not look them up again.
 */
#include "app/screens/purchased_course/course_tree_screens.h"

#include "app/api/network_helper.h"
#include "app/blocs/purchased_course/purchased_course_bloc.h"
#include "app/helpers/page_route.h"
#include "app/models/json.h"
#include "app/screens/purchased_course/course_tree_cards.h"
#include "app/screens/purchased_course/recorded_rows.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/screen_context.h"
#include "app/ui/state_views.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// A screen's own bloc, made when it is first shown and closed with it.
template <class V>
class OwnBlocState : public State<V> {
 protected:
  // Makes the bloc at the first call, which is the load event in initState; later calls return the
  // same one. The state owns it, so it is destroyed with the screen.
  PurchasedCourseBloc& bloc() {
    if (!bloc_) bloc_ = std::make_unique<PurchasedCourseBloc>(NetworkHelper());
    return *bloc_;
  }
  ViewRef follow(std::function<ViewRef(BuildContext&, const PurchasedCourseState&)> draw) {
    // The bloc is passed explicitly, so the builder follows this screen's own and not one found
    // through the context. Two open screens of a kind thus keep separate lists.
    return BlocBuilder<PurchasedCourseBloc>(std::move(draw), {.bloc = &bloc()});
  }

 private:
  std::unique_ptr<PurchasedCourseBloc> bloc_;
};

class CourseSubjectsState final : public OwnBlocState<CourseSubjects> {
 public:
  void initState() override { bloc().add(LoadCourseSubjects{view().courseId}); }

  ViewRef build(BuildContext& context) override {
    const bool tablet = UIHelper::isTabletScreen(context);
    // The tablet flag is captured by value from the outer build, while the inner context, which
    // hides the outer one, serves the taps.
    return follow([this, tablet](BuildContext& context, const PurchasedCourseState& state) -> ViewRef {
      if (std::holds_alternative<SubjectsLoading>(state)) return Loading();
      if (std::holds_alternative<NoSubjects>(state)) return NoData({.message = "No Subjects"});
      const auto* loaded = std::get_if<SubjectsLoaded>(&state);
      // States not handled above, a load error among them, end in the offline view.
      if (!loaded) return Offline();
      Views tiles;
      // The taps copy the subject and the view: the loop variable refers into the bloc's state,
      // which may have changed by the tap.
      for (const auto& subject : loaded->subjects)
        tiles.push_back(SubjectCard(subject.subjectLogo, subject.subjectName, [&context, subject, view = view()] {
          moveTo(context, std::make_shared<CourseTopics>(view.courseId, subject.subjectid, view.isPurchased, view.course));
        }));
      // The ratio is width to height: a tile 225 wide is 225 / 0.9 = 250 high on a phone and 225
      // on a tablet. The grid comes without a scaffold, so the page around it must supply one.
      return GridView({.maxCrossAxisExtent = 250, .childAspectRatio = tablet ? 1.0 : 0.9, .mainAxisSpacing = 10,
                       .crossAxisSpacing = 10},
                      std::move(tiles), {.padding = EdgeInsets::all(10)});
    });
  }
};

// The concepts decide where a topic leads: none its recorded list, one that concept's, more
// the concept list. A failed look-up opens nothing and goes to the error reporting.
Future<void> openTopic(BuildContext& context, CourseTopics view, models::CourseTopicData topic) {
  // The view and the topic are taken by value, since this coroutine runs on after the tap handler
  // has returned; references to the handler's data could dangle across the wait.
  models::Json query{{"courseid", view.courseId}, {"subjectid", view.subjectId}, {"topicid", topic.topicid}};
  NetworkHelper network;
  auto concepts = co_await network.getCourseConcepts(std::move(query));
  // With three concepts the list screen opens and takes them over by move. The co_return keeps the
  // code below to counts of 0 and 1.
  if (concepts.size() >= 2) {
    CourseConceptsOptions options{.courseId = view.courseId, .subjectId = view.subjectId, .topicId = topic.topicid,
                                  .concepts = std::move(concepts), .isPurchased = view.isPurchased,
                                  .course = view.course, .title = topic.topicName};
    moveTo(context, std::make_shared<CourseConceptsScreen>(std::move(options)));
    co_return;
  }
  CourseRecordedOptions options{.courseId = view.courseId, .subjectId = view.subjectId, .topicId = topic.topicid,
                                .isPurchased = view.isPurchased, .course = view.course, .title = topic.topicName};
  // With no concept, conceptId keeps its default, so the recorded list is asked for by topic
  // alone.
  if (concepts.size() == 1) options.conceptId = concepts.front().conceptid;
  moveTo(context, std::make_shared<CourseRecorded>(std::move(options)));
}

class CourseTopicsState final : public OwnBlocState<CourseTopics> {
 public:
  void initState() override { bloc().add(LoadCourseTopics{view().courseId, view().subjectId}); }

  ViewRef build(BuildContext&) override {
    auto body = follow([this](BuildContext& context, const PurchasedCourseState& state) -> ViewRef {
      if (std::holds_alternative<TopicsLoading>(state)) return Loading();
      if (std::holds_alternative<NoTopics>(state)) return NoData({.message = "No Topics"});
      const auto* loaded = std::get_if<TopicsLoaded>(&state);
      if (!loaded) return Offline();
      Views cards;
      for (const auto& topic : loaded->topics)
        cards.push_back(TopicCard(topic.topicName, topic.topicLogo, [this, &context, topic] {
          // view() is copied into the coroutine at the tap. detach() leaves the look-up running
          // with nobody waiting for it.
          openTopic(context, view(), topic).detach();
        }));
      return ListView(std::move(cards), {.padding = EdgeInsets::all(8)});
    });
    return CustomScaffold({.body = body, .showDrawer = false, .title = "Select Topic"});
  }
};

class CourseRecordedState final : public OwnBlocState<CourseRecorded> {
 public:
  void initState() override {
    // The ids set the scope of the list; conceptId is passed on as the opener left it, set or not.
    bloc().add(LoadCourseRecorded{.courseId = view().courseId, .subjectId = view().subjectId, .topicId = view().topicId,
                                  .conceptId = view().conceptId});
  }

  ViewRef build(BuildContext&) override {
    auto body = follow([this](BuildContext&, const PurchasedCourseState& state) -> ViewRef {
      if (std::holds_alternative<RecordedLoading>(state)) return Loading();
      if (std::holds_alternative<NoRecorded>(state)) return NoData({.message = "No Videos/PDFs"});
      // Here an error shows its own text, unlike on the subject and topic screens, so this test
      // must come before the offline fallback.
      if (const auto* error = std::get_if<PurchasedCourseError>(&state))
        return Center({.child = Padding({.padding = EdgeInsets::all(16),
                                         .child = Text(error->message, {.textAlign = TextAlign::center})})});
      const auto* loaded = std::get_if<RecordedLoaded>(&state);
      if (!loaded) return Offline();
      Views rows;
      // The purchase flag and the course go into each row, as the loaded items are passed
      // separately from them.
      for (const auto& item : loaded->recorded) rows.push_back(recordedRow(item, view().isPurchased, view().course));
      return ListView(std::move(rows), {.padding = EdgeInsets::all(8)});
    });
    // The title is optional: a topic tap sets the topic's name, while a concept card sets none and
    // gets an empty title.
    return CustomScaffold({.body = body, .showDrawer = false, .title = view().title.value_or("")});
  }
};

}  // namespace

std::unique_ptr<StateBase> CourseSubjects::createState() const { return std::make_unique<CourseSubjectsState>(); }
std::unique_ptr<StateBase> CourseTopics::createState() const { return std::make_unique<CourseTopicsState>(); }
std::unique_ptr<StateBase> CourseRecorded::createState() const { return std::make_unique<CourseRecordedState>(); }

// Needs no state, as the concepts arrive with the options. Its cards open the recorded list with
// the chosen concept's id.
ViewRef CourseConceptsScreen::build(BuildContext&) const {
  Views cards;
  for (const auto& concept_ : concepts) cards.push_back(ConceptCard(courseId, subjectId, topicId, concept_, isPurchased, course));
  return CustomScaffold({.body = ListView(std::move(cards), {.padding = EdgeInsets::all(8)}), .showDrawer = false, .title = title});
}

}  // namespace app
