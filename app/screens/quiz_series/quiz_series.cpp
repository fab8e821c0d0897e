/*
 * Lists the quiz series and fetches further pages as the user nears the end. Requests go to a bloc
 * read from the context, and its states come back along two paths: the listener passes each one to
 * the opener and checks whether another page is needed, while the builder redraws only for states
 * that concern the list. A tap hands the series to the opener, which is given the function that
 * makes the tests page.
 */
#include "app/screens/quiz_series/quiz_series.h"

#include <nlohmann/json.hpp>

#include "app/blocs/test_series/test_series_bloc.h"
#include "app/helpers/test_series_rules.h"
#include "app/screens/test_series/open_test_series.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/state_views.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

using test_series::text;

namespace {

// Decides which states may redraw the screen. Any state not named here leaves the last drawn list
// in place, though the listener still receives it.
bool drawsList(const TestSeriesState& previous, const TestSeriesState& next) {
  if (std::holds_alternative<AllTestSeriesNoData>(next) || std::holds_alternative<AllTestSeriesLoadingMore>(next) ||
      std::holds_alternative<AllTestSeriesLoaded>(next) || std::holds_alternative<TestSeriesLoading>(next))
    return true;
  // A first page that failed shows why instead of spinning; a later page's failure keeps the list.
  return std::holds_alternative<TestSeriesError>(next) && std::holds_alternative<TestSeriesLoading>(previous);
}

// Given to the opener as the way to make the tests page; the subject id is passed on unchanged and
// becomes part of that page's own load request.
ViewRef testsPage(const models::TestSeriesData& series, const std::string& subjectId) {
  return std::make_shared<MainQuizTitle>(text(series.logo), text(series.title), series, subjectId);
}

class QuizSeriesState final : public State<QuizSeries> {
 public:
  void initState() override {
    scrollListener_ = _scrollController.addListener(guarded([this] { _onScroll(); }));
    // Put off until after the first frame, so the consumer in build is already in place when the
    // states of this load arrive.
    addPostFrameCallback([this] { _quizSeriesBloc().add(LoadAllQuizSeries{"-1"}); });
  }

  void dispose() override {
    // The opener and the scroll handle are let go here because both can call back into this state.
    opener_.dispose();
    scrollListener_ = {};
  }

  ViewRef build(BuildContext&) override {
    auto list = BlocConsumer<TestSeriesBloc>(
        {.listener =
             [this](BuildContext& context, const TestSeriesState& state) {
               opener_.onState(context, state);
               // A page that does not fill the window cannot be scrolled: the next one is asked
               // for as if the end had been reached.
               if (std::holds_alternative<AllTestSeriesLoaded>(state)) addPostFrameCallback([this] { _onScroll(); });
             },
         .builder = [this](BuildContext&, const TestSeriesState& state) { return draw(state); },
         .buildWhen = drawsList});
    return CustomScaffold({.body = list, .backgroundColor = Colors::white, .title = view().title});
  }

 private:
  TestSeriesBloc& _quizSeriesBloc() { return context().read<TestSeriesBloc>(); }

  // Asks for the next page once the view is within 100 of the end: with an extent of 1000, nothing
  // happens below 900. A list too short to scroll has extent 0, and 0 is not below -100, so it
  // passes too.
  void _onScroll() {
    if (!_scrollController.hasClients()) return;
    const auto& position = _scrollController.position();
    if (position.pixels < position.maxScrollExtent - 100) return;
    // Only a loaded state with more to come leads to a request, so scrolling on while the next
    // page is loading does not ask again.
    const auto* loaded = std::get_if<AllTestSeriesLoaded>(&_quizSeriesBloc().state());
    if (loaded && loaded->hasMore) _quizSeriesBloc().add(LoadMoreQuizSeries{});
  }

  ViewRef draw(const TestSeriesState& state) {
    const TestSeriesList* list = nullptr;
    bool more = false;
    if (const auto* loaded = std::get_if<AllTestSeriesLoaded>(&state)) {
      list = &loaded->list;
      more = loaded->hasMore;
    } else if (const auto* loading = std::get_if<AllTestSeriesLoadingMore>(&state)) {
      list = &loading->list;
      // A page being fetched means the extra row at the end has to stay, as it holds the spinner.
      more = true;
    }
    if (std::holds_alternative<AllTestSeriesNoData>(state)) return NoData({.message = "No Quiz Series"});
    if (const auto* error = std::get_if<TestSeriesError>(&state)) return Center({.child = Text(error->message)});
    if (!list) return Loading();
    if (list->empty()) {
      // An empty list is treated as not yet loaded: the first page is requested again, after the
      // frame because this runs during a build.
      addPostFrameCallback([this] { _quizSeriesBloc().add(LoadAllQuizSeries{"-1"}); });
      return Loading();
    }
    const bool loadingMore = std::holds_alternative<AllTestSeriesLoadingMore>(state);
    TestSeriesList shown = *list;
    // One row more than the series when further pages exist: 20 series give 21 rows, and index 20
    // is the spinner or an empty box. The size has to be read before `shown` is moved into the
    // item builder below.
    const int count = static_cast<int>(shown.size()) + (more ? 1 : 0);
    return ListView::builder(
        count,
        [this, shown = std::move(shown), loadingMore](BuildContext& context, int index) -> ViewRef {
          if (index >= static_cast<int>(shown.size()))
            return loadingMore ? ViewRef(Padding({.padding = EdgeInsets::all(12), .child = Center({.child = CircularProgressIndicator()})}))
                               : ViewRef(SizedBox::shrink());
          // A reference into the builder's own copy of the list; the tap handler captures the
          // series by value, so it does not depend on that list staying alive.
          const auto& series = shown[static_cast<std::size_t>(index)];
          return std::make_shared<QuizSeriesCard>(text(series.title), text(series.logo),
                                                  guarded([this, &context, series] { opener_.open(context, series); }));
        },
        {.key = ValueKey<std::string>("quiz-series-list"), .controller = &_scrollController});
  }

  // Declared before the listener handle so that it is destroyed after it.
  ScrollController _scrollController;
  ListenerHandle scrollListener_;
  SeriesOpener opener_{{.testsPage = testsPage}};
};

}  // namespace

std::unique_ptr<StateBase> QuizSeries::createState() const { return std::make_unique<QuizSeriesState>(); }

// The whole card is the tap target, and the handler is used as given; the list passes one already
// wrapped in `guarded`.
ViewRef QuizSeriesCard::build(BuildContext&) const {
  return GestureDetector(
      {.onTap = onTap,
       .child = Container({.padding = EdgeInsets::all(12),
                           .margin = EdgeInsets::symmetric(15, 6),
                           .decoration = BoxDecoration{.color = Colors::white, .borderRadius = BorderRadius::circular(10),
                                                       .border = Border::all({.color = Color(0xFFD4D4D4), .width = 1})},
                           .child = Row({.children = {ImageBuilder({.imageUrl = logo, .height = 50, .width = 50}), SizedBox({.width = 12}),
                                                      Expanded({.child = Text(title, {.style = TextStyle{.fontWeight = FontWeight::bold}})})}})})});
}

}  // namespace app
