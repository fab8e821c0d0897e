/*
 * Shows the exam categories of the test-pass service as a horizontal strip, with the series of the
 * selected one below, or the series matching a search. Typing and opening the screen send events
 * to one bloc, whose states choose what fills the area under the search box. A tap on a category
 * changes only local state: the rebuilt child view receives the new exam id and loads its series
 * itself. Search results go through the same child view, with the exam id left empty.
 */
#include "app/screens/test_pass/test_pass_screen.h"

#include <nlohmann/json.hpp>

#include "app/blocs/testpass/testpass_bloc.h"
#include "app/config/edition_settings.h"
#include "app/config/flavor_config.h"
#include "app/helpers/test_series_rules.h"
#include "app/screens/test_series/test_pass_look.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

// Writes to the one shared configuration, so the change reaches the whole app and lasts until the
// base URL is set again. Screens that call this have to restore it when they close.
void switchToTestPass() { FlavorConfig::instance().baseUrl = EditionSettings::current().testPassBaseUrl; }

namespace {

class TestPassScreenState final : public State<TestPassScreen> {
 public:
  // The bloc pointer has to be set before the first build, which hands it to the consumer; the
  // search field uses it as well, so both work on the same bloc.
  void initState() override {
    testPassBloc = &context().read<TestpassBloc>();
    testPassBloc->add(LoadTestpassCategories{});
  }

  ViewRef build(BuildContext&) override {
    auto body = BlocConsumer<TestpassBloc>({.listener = [this](BuildContext&, const TestpassState& state) { onState(state); },
                                            .builder = [this](BuildContext&, const TestpassState& state) { return draw(state); },
                                            .bloc = testPassBloc});
    // The search box sits outside the consumer, so it stays in place while the results beneath it
    // are swapped.
    return CustomScaffold({.body = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                           .children = {searchBox(), Expanded({.child = body})}}),
                           .showAppBar = view().showAppBar,
                           .title = view().title});
  }

 private:
  ViewRef searchBox() {
    auto label = Row({.children = {Icon(Icons::search, {.size = 18, .color = Colors::grey}), SizedBox({.width = 6}),
                                   Text("Search", {.style = TextStyle{.fontSize = 14, .fontWeight = FontWeight::w600}})}});
    // Each change of the text is sent on as it happens, clearing the field included; what an empty
    // search means is left to the bloc.
    auto field = TextField({.key = ValueKey<std::string>("testpass-search"),
                            .controller = &search_,
                            .decoration = InputDecoration{.hintText = "Search"},
                            .onChanged = [this](const std::string& text) { testPassBloc->add(SearchTestpass{text}); }});
    return Padding({.padding = EdgeInsets::all(12),
                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                     .children = {label, SizedBox({.height = 6}), field}})});
  }

  // Every loaded state that has categories selects the first one again: if category 3 was chosen
  // and the categories arrive anew, the selection returns to index 0. An empty response leaves the
  // selection alone.
  void onState(const TestpassState& state) {
    const auto* loaded = std::get_if<TestpassCategoriesLoaded>(&state);
    if (!loaded || loaded->response.data.empty()) return;
    setState([&] {
      selectedIndex = 0;
      selectedExamId = test_series::text(loaded->response.data[0].examId);
    });
  }

  ViewRef draw(const TestpassState& state) {
    if (std::holds_alternative<TestpassCategoriesError>(state)) return Offline();
    // A search replaces the strip as well as the list, as its results are not tied to a category.
    if (const auto* search = std::get_if<TestpassSearchState>(&state))
      return std::make_shared<TestPassCategorywiseTests>("", search->text);
    if (std::holds_alternative<TestpassCategoriesLoading>(state)) return Loading();
    if (std::holds_alternative<TestpassCategoriesNoData>(state)) return NoData({.message = "No tests found ! "});
    const auto* loaded = std::get_if<TestpassCategoriesLoaded>(&state);
    if (!loaded) return SizedBox::shrink();
    // A copy, because the tap handlers below keep it and may run after the bloc has moved on to
    // another state.
    const auto categories = loaded->response.data;
    // Covers a build that comes before onState has chosen an id, such as when the bloc was already
    // loaded as the screen opened. It is assigned without setState because a build is already
    // under way, and it matches the initial index 0.
    if (!selectedExamId && !categories.empty()) selectedExamId = test_series::text(categories[0].examId);
    Views cards;
    for (std::size_t i = 0; i < categories.size(); ++i)
      cards.push_back(std::make_shared<TestPassCategoriesCard>(categories[i], static_cast<int>(i) == selectedIndex,
                                                               guarded([this, i, categories] {
                                                                 // Index and exam id change in one setState, so the
                                                                 // highlighted card and the list below cannot
                                                                 // disagree. The rebuild then gives the child view
                                                                 // the new id, and its didUpdateView starts the load.
                                                                 setState([&] {
                                                                   selectedIndex = static_cast<int>(i);
                                                                   selectedExamId = test_series::text(categories[i].examId);
                                                                 });
                                                               })));
    // A horizontal list needs a bounded height, which a Column does not give its children, hence
    // the fixed 80.
    auto strip = SizedBox({.height = 80, .child = ListView(std::move(cards), {.scrollDirection = engine::Axis::horizontal,
                                                                             .padding = EdgeInsets::symmetric(8, 0)})});
    // With no categories the id falls back to an empty string; the search is empty too, so the
    // child view sends no request.
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                   .children = {Padding({.padding = EdgeInsets::symmetric(12, 4),
                                         .child = Text("Exam Categories", {.style = TextStyle{.fontSize = 16,
                                                                                              .fontWeight = FontWeight::bold}})}),
                                strip,
                                Expanded({.child = std::make_shared<TestPassCategorywiseTests>(selectedExamId.value_or(""), "")})}});
  }

  TestpassBloc* testPassBloc = nullptr;
  int selectedIndex = 0;
  // Empty until a category is known; from then on it belongs to the category at selectedIndex.
  std::optional<std::string> selectedExamId;
  TextEditingController search_;
};

}  // namespace

std::unique_ptr<StateBase> TestPassScreen::createState() const { return std::make_unique<TestPassScreenState>(); }

// Selection inverts the card: white text on the accent colour instead of dark text on white. The
// border has the accent colour in both cases, so an unselected card keeps its outline.
ViewRef TestPassCategoriesCard::build(BuildContext&) const {
  const Color accent = test_pass_look::accent();
  const std::string name = test_series::text(category.examName);
  auto texts = Column({.mainAxisAlignment = MainAxisAlignment::center,
                       .crossAxisAlignment = CrossAxisAlignment::start,
                       .children = {Text(name, {.style = TextStyle{.color = isSelected ? Colors::white : Colors::black,
                                                                   .fontSize = 14, .fontWeight = FontWeight::bold}}),
                                    Text(test_series::text(category.totalTestseries) + " Series",
                                         {.style = TextStyle{.color = isSelected ? Colors::white : Colors::grey, .fontSize = 12}})}});
  return GestureDetector({.key = ValueKey<std::string>("testpass-category-" + name),
                          .onTap = onTap,
                          .child = Container({.padding = EdgeInsets::symmetric(14, 6),
                                              .margin = EdgeInsets::all(6),
                                              .decoration = BoxDecoration{.color = isSelected ? accent : Colors::white,
                                                                          .borderRadius = BorderRadius::circular(10),
                                                                          .border = Border::all({.color = accent, .width = 1})},
                                              .child = texts})});
}

}  // namespace app
