/*
 * Turns a submitted text into an event for a SearchBloc that belongs to this screen, and draws the
 * resulting groups as tabs. A tapped test series takes a second path when a TestSeriesBloc stands
 * above the screen: the tap opens a loader and asks for the subjects, and the subscription brings
 * the answer to onSubjects, which opens the series or shows a message. Between the two, tapped_
 * marks the request as pending and loader_ holds the route to close. Both are emptied as they are
 * taken, so neither is used twice.
 */
#include "app/screens/search/search.h"

#include "app/blocs/search/search_bloc.h"
#include "app/blocs/test_series/test_series_bloc.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/helpers/page_route.h"
#include "app/screens/search/remembered_test_series.h"
#include "app/screens/search/search_result.h"
#include "app/screens/test_series/open_test_series.h"
#include "app/ui/state_views.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/nav/navigator.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr Color fieldBorderGrey = 0xFFAEAEAE;

ViewRef resultsBody(const SearchState& state, const SearchResult::TestSeriesTap& onTestSeriesTap) {
  if (std::holds_alternative<Searching>(state)) return Loading();
  if (std::holds_alternative<SearchError>(state)) return Offline();
  const auto* loaded = std::get_if<SearchLoaded>(&state);
  // Any state other than the three handled here leaves the body blank.
  if (!loaded) return SizedBox::shrink();
  // The count that matters is the one after this filter: "No Results" also appears when groups
  // arrived but none of them is to be shown.
  const auto groups = shownSearchGroups(loaded->groups);
  if (groups.empty()) return NoData({.message = "No Results"});
  TabLayoutTabs tabs;
  std::string labels;
  for (const auto& group : groups) {
    std::string label = group.title + " (" + std::to_string(group.resultCount) + ")";
    // The labels joined by bars become the layout's key, for example "Courses (3)|Tests (12)|". A
    // change in a title, a count or the order gives another key; equal labels give the same one.
    labels += label + "|";
    tabs.push_back({std::move(label), std::make_shared<SearchResult>(group.body, onTestSeriesTap)});
  }
  TabLayout layout({.tabs = std::move(tabs), .initialIndex = 0, .toolbarHeight = 20, .useButtonsTabBar = true});
  // The tab layout fixes its number of tabs when first shown: other groups make a new one.
  layout.key = ValueKey<std::string>("search-tabs-" + labels);
  return layout;
}

class SearchScreenState final : public State<Search> {
 public:
  // This can run more than once, so the subscription is renewed only when a different bloc is
  // found. With no bloc above the screen the first comparison is null against null, and nothing is
  // subscribed.
  void didChangeDependencies() override {
    auto* bloc = context().maybeRead<TestSeriesBloc>();
    if (bloc == bloc_) return;
    bloc_ = bloc;
    subscription_ = bloc_ ? bloc_->stream().listen(guarded([this](const TestSeriesState& state) { onSubjects(state); }))
                          : engine::StreamSubscription();
  }

  void dispose() override {
    // Listening stops first, so no answer reaches onSubjects during the teardown; then a loader
    // still on show is closed, as it would otherwise outlive the screen that opened it.
    subscription_ = {};
    closeLoader();
  }

  ViewRef build(BuildContext&) override {
    // The bloc is provided inside this screen, so the Builder is needed to get a context below the
    // provider. Reading SearchBloc through the state's own context would look above it.
    return BlocProvider<SearchBloc>(
        {.create = [](BuildContext&) { return std::make_shared<SearchBloc>(NetworkHelper()); },
         .child = Builder([this](BuildContext& context) -> ViewRef {
           return Scaffold({.appBar = buildAppBar(context),
                            .body = BlocBuilder<SearchBloc>([this](BuildContext&, const SearchState& state) {
                              return resultsBody(state, [this](BuildContext& tapped, const models::TestSeriesData& series) {
                                onTestSeriesTap(tapped, series);
                              });
                            }),
                            .backgroundColor = Colors::white});
         })});
  }

 private:
  ViewRef buildAppBar(BuildContext& context) {
    auto back = IconButton({.key = ValueKey<std::string>("search-back"),
                            .onPressed = [&context] { Navigator::of(context).pop(); },
                            .color = Colors::black,
                            .child = Icon(Icons::arrowBack, {.color = Colors::black})});
    auto field = TextField({.key = ValueKey<std::string>("search-field"),
                            .controller = &controller_,
                            .decoration = InputDecoration{.hintText = "Search",
                                                          .hintStyle = TextStyle{.fontSize = 15},
                                                          .counterText = "",
                                                          .prefixIcon = Icon(Icons::search, {.color = Colors::grey})},
                            .textInputAction = TextInputAction::search,
                            .style = TextStyle{.color = Colors::black, .fontSize = 16, .fontWeight = FontWeight::normal},
                            // Typing starts as the screen opens; the letters are dark on the white
                            // box, not in the bar's light foreground.
                            .autofocus = true,
                            .onSubmitted = [this, &context](const std::string& text) { performSearch(context, text); }});
    auto box = Container({.decoration = BoxDecoration{.color = Colors::white,
                                                      .borderRadius = BorderRadius::circular(25),
                                                      .border = Border::all({.color = fieldBorderGrey, .width = 1})},
                          .child = field});
    return AppBar({.automaticallyImplyLeading = false,
                   .title = Row({.children = {back, SizedBox({.width = 10}), Expanded({.child = box})}}),
                   .backgroundColor = Colors::white,
                   .elevation = 0});
  }

  // Only a submission searches, with the text exactly as typed: an empty field asks for everything.
  void performSearch(BuildContext& context, const std::string& text) {
    UIHelper::hideKeyboard(context);
    context.read<SearchBloc>().add(GetSearch{.searchTerm = text, .screenName = "Dashboard", .examId = "", .courseId = "", .start = "0"});
  }

  // Without the app-wide series bloc above the screen, the series opens with all its tests.
  void onTestSeriesTap(BuildContext& tapped, const models::TestSeriesData& series) {
    if (!bloc_) {
      openTestSeries(tapped, series);
      return;
    }
    // A second tap before the answer replaces the first one; closing the earlier loader here keeps
    // at most one open.
    closeLoader();
    loader_ = UIHelper::showLoaderDialog(context());
    // The direct path above leaves this to openTestSeries, which this path does not call.
    rememberedTestSeries() = series;
    // Set before the event is added, so that even an immediate answer finds the request pending.
    tapped_ = series;
    bloc_->add(LoadTestSeriesSubjects{models::asText(series.id.json()).value_or("")});
  }

  // Only answers to this screen's own request count, and only the loader it opened is closed:
  // a route pushed since stays where it is.
  void onSubjects(const TestSeriesState& state) {
    // The bloc is shared, so it may also report on requests made elsewhere. With no tap pending
    // those are passed over, and a state that is not an answer leaves the request waiting.
    if (!tapped_ || !isSubjectsAnswer(state)) return;
    // Takes the series and clears the pending mark in one step, so a further answer is ignored
    // until the next tap.
    const models::TestSeriesData series = *std::exchange(tapped_, std::nullopt);
    closeLoader();
    BuildContext& here = context();
    // A loaded answer without subjects fails this test and the error test, and so ends in the last
    // message.
    if (const auto* loaded = std::get_if<TestSeriesSubjectLoaded>(&state); loaded && !loaded->subjects.empty()) {
      openSeriesBySubjects(here, series, state, false);
    } else if (const auto* error = std::get_if<TestSeriesSubjectError>(&state)) {
      UIHelper::showMessage(here, error->message);
    } else {
      UIHelper::showMessage(here, "No subjects found in this test series");
    }
  }

  // Does nothing when no loader is open, so callers need no check. The field is emptied before the
  // route is closed, so a call made during the closing finds nothing left to close.
  void closeLoader() {
    if (auto loader = std::exchange(loader_, nullptr)) UIHelper::closeRoute(*loader);
  }

  // Kept in the state and not made in build, so the typed text survives rebuilds; the field is
  // given its address.
  TextEditingController controller_;
  // Not owned. Null means that no such bloc was found above the screen, and taps then open the
  // series directly.
  TestSeriesBloc* bloc_ = nullptr;
  engine::StreamSubscription subscription_;
  RouteRef loader_;
  std::optional<models::TestSeriesData> tapped_;
};

}  // namespace

std::unique_ptr<StateBase> Search::createState() const { return std::make_unique<SearchScreenState>(); }

}  // namespace app
