/*
 * Lets the user pick sections of the chosen test series and hands them to the configuration
 * screen. The screen state asks the bloc for the first page and draws its list area from the
 * bloc's states, while the list body asks for further pages as it is scrolled. The selection and
 * the reload flag belong to the screen state and are passed down as pointers, so the picks outlive
 * a redraw of the list. Confirming needs at least one selected section.
 */
#include "app/screens/test_maker/test_maker_sections_screen.h"

#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/test_maker/test_maker_configuration_input_screen.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/widgets/builders.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

using models::TestMakerSectionData;

namespace {

class SectionsScreenState final : public State<TestMakerSectionsScreen> {
 public:
  void initState() override {
    // The load waits for the frame to finish, so the bloc gets no event while this state is still
    // being set up. "0" asks from the first row; later requests pass the number of rows already
    // held.
    addPostFrameCallback([this] { context().read<TestMakerSectionsBloc>().add(LoadTestMakerSections{"0", view().testSeriesId}); });
  }

  ViewRef build(BuildContext&) override {
    auto chip = test_maker::selectionChipWithSheet<TestMakerSectionsCard>(selection_, reload_, "    Selected sections:");
    // The list alone listens to the bloc, so the heading, the search box and the button are not
    // rebuilt when a page arrives.
    auto list = BlocBuilder<TestMakerSectionsBloc>([this](BuildContext&, const TestMakerSectionsState& state) { return listArea(state); });
    auto body = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                        .children = {test_maker::pickerHeading(chip), std::make_shared<TestSectionsSearch>(&reload_, &search_),
                                     Expanded({.child = list}), test_maker::confirmButton(guarded([this] { confirm(); }))}});
    return CustomScaffold({.body = body, .backgroundColor = Colors::white});
  }

 private:
  ViewRef listArea(const TestMakerSectionsState& state) {
    if (std::holds_alternative<TestMakerSectionsError>(state)) return Offline();
    if (std::holds_alternative<TestMakerSectionsNoData>(state)) return NoData({.message = "No test series found!"});
    TestMakerSectionList rows;
    bool loadingMore = false;
    if (const auto* loading = std::get_if<TestMakerSectionsLoading>(&state)) {
      // A first load has no rows and takes the whole area; a later one carries the earlier pages,
      // which stay on screen above a loading row. The null test has to come before the call to
      // empty().
      if (!loading->list || loading->list->empty()) return Loading();
      rows = loading->list;
      loadingMore = true;
    } else if (const auto* loaded = std::get_if<TestMakerSectionsLoaded>(&state)) {
      rows = loaded->list;
    } else {
      // A state that is none of the above takes up no room.
      return SizedBox::shrink();
    }
    return test_maker::listBox(std::make_shared<TestMakerSectionsBody>(TestMakerSectionsBodyOptions{
        .list = rows, .loadingMore = loadingMore, .selection = &selection_, .reload = &reload_, .testSeriesId = view().testSeriesId}));
  }

  void confirm() {
    if (selection_.value().empty()) {
      UIHelper::showMessage(context(), "Please select atleast one section to continue.");
      return;
    }
    moveTo(context(), std::make_shared<TestMakerConfigurationInputScreen>(selection_.value(), view().testSeriesId));
  }

  // These fields live as long as the screen state, which keeps the pointers given to the list and
  // the search box valid.
  test_maker::Selection<TestMakerSectionData> selection_;
  test_maker::ReloadFlag reload_{false};
  // The box opens, closes and clears, but the sections are not filtered by what is typed.
  TextEditingController search_;
};

class SectionsBodyState final : public State<TestMakerSectionsBody> {
 public:
  void initState() override { scrolling_ = scrollController_.addListener(guarded([this] { _onScroll(); })); }
  void dispose() override { scrolling_ = {}; }

  ViewRef build(BuildContext&) override {
    // The flag must be set by whoever makes the body: the option defaults to null, yet it is
    // dereferenced here.
    return ValueListenableBuilder<bool>(*view().reload, [this](BuildContext&, const bool&) -> ViewRef {
      const auto rows = view().list;
      const bool loadingMore = view().loadingMore;
      // With 20 rows and a page on its way the count is 21, and index 20 falls past the rows and
      // becomes the spinner.
      const int count = static_cast<int>(rows->size()) + (loadingMore ? 1 : 0);
      return ListView::builder(
          count,
          [this, rows](BuildContext&, int index) -> ViewRef {
            if (static_cast<std::size_t>(index) >= rows->size())
              return Padding({.padding = EdgeInsets::all(16), .child = Center({.child = CircularProgressIndicator()})});
            return std::make_shared<TestMakerSectionsCard>((*rows)[static_cast<std::size_t>(index)], view().maximum, view().selection);
          },
          {.key = ValueKey<std::string>("test-maker-sections-list"), .controller = &scrollController_});
    });
  }

 private:
  // Asks for the next page near the end, only while the bloc says more may come: its Loading
  // state holds further requests back until the page has arrived.
  void _onScroll() {
    auto& bloc = context().read<TestMakerSectionsBloc>();
    const auto* loaded = std::get_if<TestMakerSectionsLoaded>(&bloc.state());
    if (!loaded || !loaded->moreAvailable) return;
    const auto& position = scrollController_.position();
    // With a scroll extent of 1500, nothing is asked for until the position reaches 1400.
    if (position.pixels < position.maxScrollExtent - 100) return;
    // The row count serves as the next offset, 20 rows giving "20", so the list has to hold all
    // pages gathered so far and not just the latest.
    bloc.add(LoadTestMakerSections{std::to_string(view().list->size()), view().testSeriesId});
  }

  ScrollController scrollController_;
  // Declared after the controller and therefore destroyed before it.
  ListenerHandle scrolling_;
};

}  // namespace

std::unique_ptr<StateBase> TestMakerSectionsScreen::createState() const { return std::make_unique<SectionsScreenState>(); }
std::unique_ptr<StateBase> TestMakerSectionsBody::createState() const { return std::make_unique<SectionsBodyState>(); }

// The base class is initialised before the member, so pickCardOptions still sees the parameter
// intact; it is moved into the field afterwards.
TestMakerSectionsCard::TestMakerSectionsCard(TestMakerSectionData section, std::size_t maximum,
                                             test_maker::Selection<TestMakerSectionData>* selection, test_maker::ReloadFlag* reload)
    : TestMakerPickCard(test_maker::pickCardOptions(section, section.sectionImageLink, section.sectionTitle, maximum, selection, reload)),
      section(std::move(section)) {
  // The parameter has been moved from by now, so the id is read through this->section.
  key = ValueKey<std::string>("test-maker-section-" + this->section.sectionId);
}

ViewRef TestSectionsSearch::build(BuildContext&) const {
  return std::make_shared<TestMakerHomeSearch>(
      TestMakerHomeSearchOptions{.label = "Select test sections:", .reload = reload, .searchController = searchController});
}

}  // namespace app
