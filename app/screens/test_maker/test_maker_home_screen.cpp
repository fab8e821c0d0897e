/*
 * Lets the user tick test series in a searchable list and passes the chosen ids to the sections
 * screen. The state owns the selection, the reload flag and the search text, and the cards, the
 * chip's sheet and the search box work on these same objects through pointers or references. The
 * chip follows the selection itself, while the list area redraws on a new bloc state or a flip of
 * the flag. Searching filters the list already loaded and sends the bloc nothing.
 */
#include "app/screens/test_maker/test_maker_home_screen.h"

#include "app/blocs/test_maker_home/test_maker_home_bloc.h"
#include "app/helpers/page_route.h"
#include "app/screens/test_maker/test_maker_sections_screen.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/widgets/builders.h"
#include "engine/widgets/widgets.h"
#include "platform/text/unicode_text.h"

using namespace engine;

namespace app {

using models::TestMakerTestSeriesData;

namespace {

// Trims the outer blanks only; blanks between words stay and must match.
std::string folded(std::string_view text) { return platform::toLowerText(platform::trimWhiteSpace(text)); }

class TestMakerHomeScreenState final : public State<TestMakerHomeScreen> {
 public:
  void initState() override {
    // The load is requested after the first frame, so the first build draws whatever state the
    // bloc already holds.
    addPostFrameCallback([this] { context().read<TestMakerHomeBloc>().add(LoadTestSeriesEvent{}); });
  }

  ViewRef build(BuildContext&) override {
    auto chip = test_maker::selectionChipWithSheet<TestMakerTestSeriesCard>(selection_, reload_, "    Selected :");
    auto search = std::make_shared<TestMakerHomeSearch>(
        TestMakerHomeSearchOptions{.label = "Select test series:", .reload = &reload_, .searchController = &search_});
    auto list = BlocBuilder<TestMakerHomeBloc>([this](BuildContext&, const TestMakerHomeState& state) { return listArea(state); });
    auto body = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                        .children = {test_maker::pickerHeading(chip), search, Expanded({.child = list}),
                                     test_maker::confirmButton(guarded([this] { confirm(); }))}});
    return CustomScaffold({.body = body, .backgroundColor = Colors::white});
  }

 private:
  ViewRef listArea(const TestMakerHomeState& state) {
    if (std::holds_alternative<TestMakerHomeLoading>(state)) return Loading();
    if (std::holds_alternative<TestMakerHomeNoData>(state)) return NoData({.message = "No test series found!"});
    if (std::holds_alternative<TestMakerHomeError>(state)) return Offline();
    const auto* loaded = std::get_if<TestMakerTestSeriesLoaded>(&state);
    // A state none of these branches knows draws an empty box instead of reaching the dereference
    // below.
    if (!loaded) return SizedBox::shrink();
    // Copied because the inner builder runs again on later flips, when the `state` reference may
    // be gone.
    auto all = loaded->list;
    return test_maker::listBox(ValueListenableBuilder<bool>(reload_, [this, all](BuildContext&, const bool&) -> ViewRef {
      // The text is read here but not listened to, so typing changes nothing until the flag flips.
      auto shown = filterTestSeries(all, search_.text());
      if (shown.empty()) return Center({.child = Text("No results found.")});
      return ListView::builder(
          static_cast<int>(shown.size()),
          [this, shown](BuildContext&, int index) -> ViewRef {
            const auto& series = shown[static_cast<std::size_t>(index)];
            // Given no reload flag, the card shows a checkbox and redraws itself when tapped.
            return std::make_shared<TestMakerTestSeriesCard>(series, test_maker::kMaxSelection, &selection_);
          },
          {.key = ValueKey<std::string>("test-maker-series-list")});
    }));
  }

  void confirm() {
    if (selection_.value().empty()) return;
    std::string ids;
    // The ids keep the ticking order: ticking "12" and then "7" gives "12,7".
    for (const auto& series : selection_.value()) ids += (ids.empty() ? "" : ",") + series.id;
    moveTo(context(), std::make_shared<TestMakerSectionsScreen>(ids));
  }

  test_maker::Selection<TestMakerTestSeriesData> selection_;
  test_maker::ReloadFlag reload_{false};
  TextEditingController search_;
};

}  // namespace

std::unique_ptr<StateBase> TestMakerHomeScreen::createState() const { return std::make_unique<TestMakerHomeScreenState>(); }

// The base is built first and copies what it needs from the parameter, which is moved into the
// member afterwards.
TestMakerTestSeriesCard::TestMakerTestSeriesCard(TestMakerTestSeriesData testSeries, std::size_t maximum,
                                                 test_maker::Selection<TestMakerTestSeriesData>* selection,
                                                 test_maker::ReloadFlag* reload)
    : TestMakerPickCard(test_maker::pickCardOptions(testSeries, testSeries.logo, testSeries.name, maximum, selection, reload)),
      testSeries(std::move(testSeries)) {
  // `this->` matters: the plain name is the parameter, already moved from.
  key = ValueKey<std::string>("test-maker-series-" + this->testSeries.id);
}

std::vector<TestMakerTestSeriesData> filterTestSeries(const std::vector<TestMakerTestSeriesData>& list, const std::string& search) {
  const std::string wanted = folded(search);
  // A search of blanks alone counts as no search. Otherwise a match may lie anywhere in the name:
  // " Ma " becomes "ma" and keeps both "Maths" and "Grammar", in list order.
  if (wanted.empty()) return list;
  std::vector<TestMakerTestSeriesData> kept;
  for (const auto& series : list)
    if (folded(series.name).find(wanted) != std::string::npos) kept.push_back(series);
  return kept;
}

}  // namespace app
