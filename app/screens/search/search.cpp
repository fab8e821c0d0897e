#include "app/screens/search/search.h"

#include "app/blocs/search/search_bloc.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/search/search_result.h"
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

ViewRef resultsBody(const SearchState& state) {
  if (std::holds_alternative<Searching>(state)) return Loading();
  if (std::holds_alternative<SearchError>(state)) return Offline();
  const auto* loaded = std::get_if<SearchLoaded>(&state);
  if (!loaded) return SizedBox::shrink();
  const auto groups = shownSearchGroups(loaded->groups);
  if (groups.empty()) return NoData({.message = "No Results"});
  TabLayoutTabs tabs;
  for (const auto& group : groups)
    tabs.push_back({group.title + " (" + std::to_string(group.resultCount) + ")", std::make_shared<SearchResult>(group.body)});
  return TabLayout({.tabs = std::move(tabs), .initialIndex = 0, .toolbarHeight = 20, .useButtonsTabBar = true});
}

class SearchScreenState final : public State<Search> {
 public:
  ViewRef build(BuildContext&) override {
    return BlocProvider<SearchBloc>(
        {.create = [](BuildContext&) { return std::make_shared<SearchBloc>(NetworkHelper()); },
         .child = Builder([this](BuildContext& context) -> ViewRef {
           return Scaffold({.appBar = buildAppBar(context),
                            .body = BlocBuilder<SearchBloc>([](BuildContext&, const SearchState& state) { return resultsBody(state); }),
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

  TextEditingController controller_;
};

}  // namespace

std::unique_ptr<StateBase> Search::createState() const { return std::make_unique<SearchScreenState>(); }

}  // namespace app
