/*
 * Shows a course's live, upcoming and previous classes, loaded through a bloc that other screens
 * use too. Each State takes a request tag when it is created, sends it with its loads and reacts
 * to answers that carry it, so the loads of two open tabs do not mix. The first answer fixes the
 * layout: the sections alone when there are no previous classes, otherwise two tabs. From there
 * PreviousLiveUpcommingState keeps its own growing list and asks for more as the user scrolls.
 */
#include "app/screens/live/course_live_upcoming.h"

#include "app/blocs/purchased_course/purchased_course_bloc.h"
#include "app/helpers/style_helper.h"
#include "app/models/catalogue/carried_value.h"
#include "app/screens/live/live_upcoming_card.h"
#include "app/screens/purchased_course/recorded_rows.h"
#include "app/ui/state_views.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::textForm;

constexpr double kLoadMoreDistance = 500;

// A state of another kind gives a value-initialised tag, so the comparisons below need
// nextCourseRequestTag never to hand out that value.
template <class S>
CourseRequestTag tagOf(const PurchasedCourseState& state) {
  const auto* found = std::get_if<S>(&state);
  return found ? found->tag : CourseRequestTag{};
}

bool isOwnLiveState(const PurchasedCourseState& state, std::uint64_t tag) {
  return tagOf<LiveUpcomingLoading>(state) == tag || tagOf<NoLiveUpcoming>(state) == tag ||
         tagOf<LiveUpcomingLoaded>(state) == tag;
}

class CourseLiveUpcomingState final : public State<CourseLiveUpcoming> {
 public:
  void initState() override {
    auto& bloc = context().read<PurchasedCourseBloc>();
    bloc.add(LoadCourseLiveUpcoming{.courseId = view().courseId, .isFolderCourse = view().isFolderCourse,
                                    .preloaded = view().preloaded, .tag = tag_});
  }

  ViewRef build(BuildContext&) override {
    const auto tag = tag_;
    return BlocBuilder<PurchasedCourseBloc>(
        [this, tag](BuildContext&, const PurchasedCourseState& state) -> ViewRef {
          if (tagOf<LiveUpcomingLoading>(state) == tag) return Loading();
          if (tagOf<NoLiveUpcoming>(state) == tag) return NoData({.message = "No Live/Upcoming"});
          const auto* loaded = std::get_if<LiveUpcomingLoaded>(&state);
          // The first build gets here when the bloc still holds a state that belongs to another
          // request.
          if (!loaded || loaded->tag != tag) return Offline();
          // Without previous classes there is no tab bar, and LiveUpcoming shows its sections or
          // its empty text.
          if (loaded->previous.empty()) return LiveUpcoming(loaded->data, loaded->previous);
          // With previous classes but nothing live or upcoming, the page opens on index 1, the
          // previous sessions. A single upcoming class is enough to open it on 0.
          const bool nothingLive = loaded->data.live.empty() && loaded->data.upcoming.empty();
          PreviousLiveOptions previous{.courseId = view().courseId, .isFolderCourse = view().isFolderCourse,
                                       .data = loaded->data, .firstPage = loaded->previous, .course = view().course};
          return TabLayout({.tabs = {{"Live & Upcoming", LiveUpcoming(loaded->data)},
                                     {"Previous Live Sessions", std::make_shared<PreviousLiveUpcomming>(std::move(previous))}},
                            .initialIndex = nothingLive ? 1 : 0,
                            .toolbarHeight = 0});
        },
        // The first build draws whatever the bloc holds; later ones only this tab's own answers.
        {.buildWhen = [tag](const PurchasedCourseState&, const PurchasedCourseState& next) { return isOwnLiveState(next, tag); }});
  }

 private:
  // Taken once per State, so it survives rebuilds and a late answer is still recognised.
  std::uint64_t tag_ = nextCourseRequestTag();
};

class PreviousLiveUpcommingState final : public State<PreviousLiveUpcomming> {
 public:
  void initState() override {
    bloc_ = &context().read<PurchasedCourseBloc>();
    // Copied once, as later pages are appended to this copy. A rebuild with another firstPage does
    // not replace it.
    shown_ = view().firstPage;
    isLoading_ = false;
    subscription_ = bloc_->stream().listen([this](const PurchasedCourseState& state) {
      const auto* page = std::get_if<PreviousLiveLoaded>(&state);
      // An empty page returns with isLoading_ still true, so the list sends no more requests once
      // the classes have run out.
      if (!page || page->tag != tag_ || page->page.empty()) return;
      setState([&] {
        isLoading_ = false;
        shown_.insert(shown_.end(), page->page.begin(), page->page.end());
      });
    });
  }

  ViewRef build(BuildContext&) override {
    if (shown_.empty()) return SizedBox::shrink();
    return ListView::builder(
        static_cast<int>(shown_.size()),
        [this](BuildContext&, int index) -> ViewRef {
          const auto& item = shown_[static_cast<std::size_t>(index)];
          return StyleHelper::getRecordedVideoCard(item, textForm(item.isPurchased) == "1", textForm(item.freeFlag) == "1",
                                                   view().isFolderCourse, view().course);
        },
        {.padding = EdgeInsets::all(8), .onScroll = [this](const ScrollMetrics& metrics) { _loadMore(metrics); }});
  }

 private:
  void _loadMore(const ScrollMetrics& metrics) {
    // With a maxScrollExtent of 2000 the next page is asked for once pixels passes 1500, and 20
    // classes on show make start "21". isLoading_ holds back the scroll events that come before
    // the page does, which would otherwise ask for the same page again.
    if (metrics.pixels <= metrics.maxScrollExtent - kLoadMoreDistance || shown_.empty() || isLoading_) return;
    // The next page starts one past the classes on show.
    bloc_->add(LoadCoursePreviousLive{.start = std::to_string(shown_.size() + 1), .courseId = view().courseId,
                                      .isFolderCourse = view().isFolderCourse, .tag = tag_});
    isLoading_ = true;
  }

  PurchasedCourseBloc* bloc_ = nullptr;
  std::vector<models::CourseRecordData> shown_;
  bool isLoading_ = false;
  std::uint64_t tag_ = nextCourseRequestTag();
  // Declared last, so it is destroyed first, before the fields its callback uses.
  StreamSubscription subscription_;
};

ViewRef heading(const std::string& text) {
  return Padding({.padding = EdgeInsets::only(12, 12, 12, 4),
                  .child = Text(text, {.style = TextStyle{.fontSize = 20, .fontWeight = FontWeight::bold}})});
}

}  // namespace

std::unique_ptr<StateBase> CourseLiveUpcoming::createState() const { return std::make_unique<CourseLiveUpcomingState>(); }
std::unique_ptr<StateBase> PreviousLiveUpcomming::createState() const {
  return std::make_unique<PreviousLiveUpcommingState>();
}

ViewRef LiveUpcoming::build(BuildContext&) const {
  // A missing previous list counts as an empty one. The "Live & Upcoming" tab passes none, so it
  // shows this text when both of its lists are empty, even though the tab beside it has classes.
  if (data.live.empty() && data.upcoming.empty() && (!previous || previous->empty()))
    return NoData({.message = "No Live/Upcoming"});
  Views children;
  if (!data.live.empty()) {
    children.push_back(heading("Live"));
    for (const auto& live : data.live) children.push_back(StyleHelper::getLiveUpcommingCard(live, true));
  }
  if (!data.upcoming.empty()) {
    children.push_back(heading("Upcoming"));
    for (const auto& upcoming : data.upcoming) children.push_back(StyleHelper::getLiveUpcommingCard(upcoming, false));
  }
  return SingleChildScrollView(Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(children)}));
}

}  // namespace app
