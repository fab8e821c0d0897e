/*
 * Shows notes grouped by category: a tab page built from the category list, and in each tab that
 * category's notes cards. Both levels add their load event to a DynamicNotesBloc in initState and
 * draw from the states it sends back. Since one state type carries the answers of both levels,
 * each level filters what it rebuilds for: the page by isCategoryLevel, a tab by answersCategory
 * and by comparing the category again while building.
 */
#include "app/screens/notes/dynamic_notes.h"

#include "app/blocs/category_state.h"
#include "app/blocs/dynamic_notes/dynamic_notes_bloc.h"
#include "app/screens/notes/notes_card.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// The category level's own states; the notes states of the tabs leave the tab page as it is.
bool isCategoryLevel(const DynamicNotesState& state) {
  // An error without a category belongs to the whole page; one that names a category is left to
  // that tab.
  if (const auto* error = std::get_if<DynamicNotesError>(&state)) return !error->category;
  // A tab's DynamicNotesLoaded or NoDynamicNotes gives false here; if it passed, build would fall
  // through to Loading and the tabs would be lost.
  return std::holds_alternative<DynamicNotesCategoriesLoaded>(state) || std::holds_alternative<NoDynamicNotesCategories>(state);
}

// Messages and the loading view have no TabLayout around them, so they get a scaffold of their
// own, with no title passed to it.
ViewRef blankFrame(ViewRef body) {
  return std::make_shared<CustomScaffold>(CustomScaffoldOptions{.body = std::move(body), .backgroundColor = Colors::white});
}

class DynamicNotesScreenState final : public State<DynamicNotes> {
 public:
  void initState() override { context().read<DynamicNotesBloc>().add(LoadDynamicNotesCategories{}); }

  ViewRef build(BuildContext&) override {
    return BlocBuilder<DynamicNotesBloc>(
        [this](BuildContext&, const DynamicNotesState& state) -> ViewRef {
          const std::string& title = view().title;
          if (const auto* loaded = std::get_if<DynamicNotesCategoriesLoaded>(&state)) {
            TabLayoutTabs tabs;
            // The category text is both the tab's label and the key its page asks with and matches
            // answers against, so altering it for display would break the match.
            for (const auto& entry : loaded->list) tabs.emplace_back(entry.category, std::make_shared<DynamicNotesCategory>(entry.category));
            return std::make_shared<TabLayout>(TabLayoutOptions{.title = title,
                                                                .tabs = std::move(tabs),
                                                                .initialIndex = 0,
                                                                .useNestedScroll = true,
                                                                .marqueeTitle = false,
                                                                .useButtonsTabBar = true});
          }
          // The page title becomes part of the message: a title of "Notes" gives "No Notes".
          if (std::holds_alternative<NoDynamicNotesCategories>(state))
            return blankFrame(std::make_shared<NoData>(NoDataOptions{.message = "No " + title}));
          if (const auto* error = std::get_if<DynamicNotesError>(&state); error && !error->category)
            return blankFrame(std::make_shared<NoData>(NoDataOptions{.message = error->message}));
          return blankFrame(std::make_shared<Loading>());
        },
        {.buildWhen = [](const DynamicNotesState&, const DynamicNotesState& next) { return isCategoryLevel(next); }});
  }
};

class DynamicNotesCategoryState final : public State<DynamicNotesCategory> {
 public:
  void initState() override { context().read<DynamicNotesBloc>().add(LoadDynamicNotes{view().category, "-1"}); }

  ViewRef build(BuildContext&) override {
    return BlocBuilder<DynamicNotesBloc>([this](BuildContext&, const DynamicNotesState& state) -> ViewRef {
      const std::string& category = view().category;
      // Type and category must both fit: in tab "A", a loaded state for "B" falls through to
      // Loading instead of showing the wrong notes.
      if (const auto* loaded = std::get_if<DynamicNotesLoaded>(&state); loaded && loaded->category == category) {
        return std::make_shared<CustomListBuilder>(CustomListBuilderOptions{
            .itemCount = static_cast<int>(loaded->list.size()),
            .itemBuilder = [notes = loaded->list](BuildContext&, int index) -> ViewRef {
              return std::make_shared<NotesCard>(NotesCardOptions{.note = notes[static_cast<std::size_t>(index)]});
            },
            .shrinkWrap = false});
      }
      if (const auto* none = std::get_if<NoDynamicNotes>(&state); none && none->category == category)
        return std::make_shared<NoData>(NoDataOptions{.message = "No Data"});
      // The error's category is optional, and an empty one equals no text, so a page-level error
      // is not shown inside a tab.
      if (const auto* error = std::get_if<DynamicNotesError>(&state); error && error->category == category)
        return Center(Text(error->message, {.textAlign = TextAlign::center}));
      // Before this tab's own answer (another tab's, or the categories'): it is on its way.
      return std::make_shared<Loading>();
    }, {.buildWhen = [category = view().category](const DynamicNotesState&, const DynamicNotesState& next) { return answersCategory(next, category); }});
  }
};

}  // namespace

std::unique_ptr<StateBase> DynamicNotes::createState() const { return std::make_unique<DynamicNotesScreenState>(); }
std::unique_ptr<StateBase> DynamicNotesCategory::createState() const { return std::make_unique<DynamicNotesCategoryState>(); }

}  // namespace app
