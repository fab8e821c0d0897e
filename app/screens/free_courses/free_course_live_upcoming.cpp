/*
 * Shows an exam's free classes, either the live ones or the live and upcoming ones, depending on
 * one flag. Both lists come through the same bloc, so the flag picks the request to send and also
 * which states the view accepts. Loaded classes become cards: a live class gets its buttons, any
 * other gets its start time.
 */
#include "app/screens/free_courses/free_course_live_upcoming.h"

#include "app/api/security.h"
#include "app/blocs/free_courses/free_courses_bloc.h"
#include "app/helpers/youtube_links.h"
#include "app/screens/catalogue/course_views.h"
#include "app/screens/free_courses/free_class_openers.h"
#include "app/screens/free_courses/free_course_card_parts.h"
#include "app/ui/image_builder.h"
#include "app/ui/state_views.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// True when the state holds one of the listed types; the fold joins one test per type with "or",
// so three types give three tests.
template <class... Kinds>
bool isOneOf(const FreeCoursesState& state) {
  return (std::holds_alternative<Kinds>(state) || ...);
}

// Whether a state of the shared bloc belongs to this tab's list.
bool belongsTo(const FreeCoursesState& state, bool isLiveOnly) {
  // Both lists share one error type, so its `load` field tells whose request failed. A failed live
  // and upcoming request is therefore no error for the live list.
  if (const auto* error = std::get_if<FreeCoursesError>(&state))
    return error->load == (isLiveOnly ? FreeCoursesLoad::liveClasses : FreeCoursesLoad::liveUpcoming);
  if (isLiveOnly)
    return isOneOf<FreeCoursesLiveClassesLoading, FreeCoursesLiveClassesLoaded, NoFreeCoursesLiveClasses>(state);
  return isOneOf<FreeCoursesLiveUpcomingLoading, FreeCoursesLiveUpcomingLoaded, NoFreeCoursesLiveUpcoming>(state);
}

// Both loaded states hold the same kind of item, so one function serves the two lists and keeps
// their order.
ViewRef classList(const std::vector<models::FreeCourseLiveUpcomingData>& list) {
  Views cards;
  for (const auto& item : list) cards.push_back(FreeCoursesLiveUpcomingCard(item));
  return ListView(std::move(cards));
}

class FreeCourseLiveUpcomingState final : public State<FreeCourseLiveUpcoming> {
 public:
  ViewRef build(BuildContext& context) override {
    const bool liveOnly = view().isLiveOnly;
    // Captures values and a pointer to the bloc but not `this`, because the error message keeps it
    // as its retry. The bloc must outlive that retry.
    auto load = [bloc = &context.read<FreeCoursesBloc>(), liveOnly, examId = view().exam.id] {
      if (liveOnly)
        bloc->add(LoadFreeCourseLiveClasses{.start = "0", .examId = examId, .type = "1"});
      else
        bloc->add(LoadFreeCourseLiveUpcoming{.start = "0", .examId = examId});
    };
    // Sent from build, so a changed exam or flag asks anew, and so does any other rebuild of this
    // view. The bloc's answers redraw just the BlocBuilder below and not this method, so a request
    // doesn't set off another.
    load();
    auto body = BlocBuilder<FreeCoursesBloc>(
        [liveOnly, load](BuildContext&, const FreeCoursesState& state) -> ViewRef {
          if (!belongsTo(state, liveOnly)) return Loading();  // the other tab's list, or none yet
          if (std::holds_alternative<NoFreeCoursesLiveClasses>(state)) return Center({.child = NoData({.message = "No Live"})});
          if (std::holds_alternative<NoFreeCoursesLiveUpcoming>(state))
            return Center({.child = NoData({.message = "No Live and Upcoming"})});
          if (const auto* loaded = std::get_if<FreeCoursesLiveClassesLoaded>(&state)) return classList(loaded->list);
          if (const auto* loaded = std::get_if<FreeCoursesLiveUpcomingLoaded>(&state)) return classList(loaded->list);
          // The check at the top has already ruled out the other list's errors, so retrying with
          // this view's own `load` repeats the request that failed.
          if (const auto* error = std::get_if<FreeCoursesError>(&state)) return catalogue::errorMessage(error->message, load);
          return Loading();
        },
        {.buildWhen = [liveOnly](const FreeCoursesState&, const FreeCoursesState& next) {
          // States of the other list don't cause a redraw, so the classes on screen stay while
          // that list loads.
          return belongsTo(next, liveOnly);
        }});
    return Container({.color = Color(0xFFFAFAFA),
                      .child = SafeArea({.child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                          .children = {SizedBox({.height = 10}), Expanded({.child = body})}})})});
  }
};

}  // namespace

std::unique_ptr<StateBase> FreeCourseLiveUpcoming::createState() const {
  return std::make_unique<FreeCourseLiveUpcomingState>();
}

ViewRef FreeCoursesLiveUpcomingCard::build(BuildContext& context) const {
  // The callbacks below capture this copy; naming the member there would capture `this` and tie
  // them to the card object.
  auto item = this->item;
  // Without a thumbnail the picture is derived from the video link, which has to be deciphered
  // first; with one, nothing is deciphered here.
  const std::string picture = item.thumbnail.empty() ? UIHelper::getThumbnail(Security::decrypt(item.fileLink)) : item.thumbnail;
  auto image = Stack({.children = {ImageBuilder({.imageUrl = picture, .fit = BoxFit::cover, .height = 90, .width = 150}),
                                   Positioned({.left = 0, .top = 10, .child = LiveTag()})}});
  Views text{free_courses::classTitle(item.title)};
  // A class that isn't live gets no buttons, so its card shows the date but offers no way to open
  // it.
  if (item.isLive()) {
    text.push_back(SizedBox({.height = 30}));
    // Left empty when the item has no PDF link, which `classButtons` takes as the sign to leave
    // out "View PDF".
    std::function<void()> onPdf;
    if (!item.ypdfLink.empty()) onPdf = [&context, item] { free_courses::viewClassPdf(context, item); };
    text.push_back(free_courses::classButtons([&context, item] { free_courses::watchClass(context, item); }, std::move(onPdf)));
  } else {
    text.push_back(SizedBox({.height = 10}));
    text.push_back(Row({.children = {Image::asset("assets/images/upcomming_live_video.png", {.width = 15, .height = 15}), SizedBox({.width = 5}),
                                     Expanded({.child = Text("Live at " + item.dateAndTime,
                                                             {.style = TextStyle{.color = Color(0xFFD44548), .fontSize = 12}})})}}));
  }
  // The picture keeps a fixed 150 by 90 box, and Expanded limits the text to the remaining width
  // so that a long title wraps instead of running over the edge.
  return free_courses::classBox(Row({.crossAxisAlignment = CrossAxisAlignment::start,
                                     .children = {SizedBox({.width = 150, .height = 90, .child = image}), SizedBox({.width = 10}),
                                                  Expanded({.child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                                             .mainAxisSize = MainAxisSize::min,
                                                                             .children = std::move(text)})})}}));
}

}  // namespace app
