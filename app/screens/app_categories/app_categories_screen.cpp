/*
 * Lets the user search the categories, mark one and save it. The bloc loads the list and stores
 * the choice; its states drive both the page and the move to the home screen. The state object
 * holds the full list, the filtered list and the current choice, so they survive rebuilds. Typing
 * and tapping change these inside setState, while saving sends an event and waits for the bloc's
 * answer.
 */
#include "app/screens/app_categories/app_categories_screen.h"

#include <algorithm>

#include "app/blocs/app_category/app_category_bloc.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/page_route.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/home/default_home_screen.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/state_views.h"
#include "app/ui/style_convert.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

const IconData searchIcon{0xe8b6, "MaterialIcons", "search"};
constexpr Color selectedBorder = 0xFFFCBA1D;

// Used on both the search text and the category names, so the two compare alike.
std::string normalised(std::string_view text) {
  std::string out = trimmed(text);
  // Taking unsigned char matters because tolower is undefined for negative char values. The change
  // is made byte by byte, so multi-byte UTF-8 letters are not folded as whole characters.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

class AppCategoriesScreenState final : public State<AppCategoriesScreen> {
 public:
  void initState() override {
    // The bloc belongs to the surrounding tree; this pointer does not own it.
    _bloc = &context().read<AppCategoryBloc>();
    _bloc->add(LoadAppCategories{});
  }

  ViewRef build(BuildContext&) override {
    ViewRef body = BlocConsumer<AppCategoryBloc>(
        {.listener = [](BuildContext& context, const AppCategoryState& state) {
           // Leaving the page hangs on this one state, so a choice that was not stored keeps the
           // user here.
           if (!std::holds_alternative<UserAppCategoryUpdated>(state)) return;
           UIHelper::showMessage(context, "Category updated successfully");
           moveTo(context, std::make_shared<DefaultHomeScreen>(), {.clearRoute = true});
         },
         .builder = [this](BuildContext& context, const AppCategoryState& state) { return _buildPageUI(context, state); }});
    return CustomScaffold({.body = body, .showDrawer = false, .backgroundColor = Colors::white});
  }

 private:
  ViewRef _buildPageUI(BuildContext&, const AppCategoryState& state) {
    // This state and the empty one replace the whole page, search bar and Save button included.
    if (std::holds_alternative<AppCategoriesError>(state)) return Offline();
    if (std::holds_alternative<NoAppCategories>(state)) return NoData({.message = "No categories found"});
    Views children = {Text(" Select Category", {.style = inPageColour(toTextStyle(StyleHelper::mainHeadingStyle()))})};
    if (const auto* loaded = std::get_if<AppCategoriesLoaded>(&state)) {
      all_ = loaded->categories;
      // The stored choice is taken over while nothing is marked yet. Without the first test, each
      // rebuild would put it back over the user's tap. If several are stored, the first one is
      // marked.
      if (!selected_ && !loaded->selected.empty()) selected_ = loaded->selected.front();
      children.push_back(_buildSearchBar());
      children.push_back(Expanded({.child = _buildCategoriesList()}));
    } else {
      // In the remaining states the spacer fills the list's place and keeps Save at the bottom.
      children.push_back(Spacer());
    }
    children.push_back(_buildSaveButton());
    return Padding({.padding = EdgeInsets::all(16),
                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(children)})});
  }

  ViewRef _buildSearchBar() {
    InputDecoration decoration{.hintText = "Search Category",
                               .prefixIcon = Icon(searchIcon),
                               .enabledBorder = BorderSide{.color = Color(0xFF9E9E9E)},
                               .focusedBorder = BorderSide{.color = Color(0xFF616161)},
                               .borderRadius = BorderRadius::circular(20)};
    return Padding({.padding = EdgeInsets::symmetric(0, 12),
                    .child = TextField({.controller = &search_,
                                        .focusNode = &_focusNode,
                                        .decoration = std::move(decoration),
                                        .onChanged = guarded([this](const std::string& text) {
                                          // The filter runs inside setState, so the rebuild that
                                          // follows already finds the new matches.
                                          setState([&] { matching_ = matchingCategories(all_, text); });
                                        })})});
  }

  ViewRef _buildCategoriesList() {
    // The controller's text decides which list is shown: a search of spaces normalises to empty
    // and shows all_. Both branches are members of one type, so `shown` refers to a list without
    // copying it.
    const auto& shown = normalised(search_.text()).empty() ? all_ : matching_;
    Views rows;
    for (const auto& category : shown) rows.push_back(row(category));
    return ListView(std::move(rows));
  }

  ViewRef row(const AppCategoryData& category) {
    const bool selected = _isSelected(category);
    ViewRef content = Padding(
        {.padding = EdgeInsets::all(12),
         .child = Row({.children = {Expanded({.child = Text(category.name, {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::w600}})}),
                                    ImageBuilder({.imageUrl = category.image, .height = 60})}})});
    // The handler copies the category, because the reference passed in points into all_ or
    // matching_, and both are reassigned while the page lives.
    return GestureDetector(
        {.onTap = guarded([this, category] { _onCategorySelection(category); }),
         .child = Container({.margin = EdgeInsets::symmetric(0, 4),
                             .decoration = BoxDecoration{.color = Colors::white,
                                                         .borderRadius = BorderRadius::circular(8),
                                                         .border = selected ? std::optional<Border>(Border::all(BorderSide{.color = selectedBorder, .width = 2.5}))
                                                                            : std::nullopt,
                                                         .boxShadow = {BoxShadow{.color = Color(0x22000000), .blurRadius = 3}}},
                             .child = content})});
  }

  bool _isSelected(const AppCategoryData& category) const { return selected_ && *selected_ == category; }

  void _onCategorySelection(const AppCategoryData& category) {
    // Replaces the earlier choice. Tapping the marked category again leaves it marked.
    setState([&] { selected_ = category; });
  }

  ViewRef _buildSaveButton() {
    return PrimaryButton({.onPressed = guarded([this] { _onSaveButtonPressed(); }), .text = "Save", .isFullWidth = true});
  }

  void _onSaveButtonPressed() {
    if (!selected_) {
      UIHelper::showMessage(context(), "Please select a category");
      return;
    }
    // Sends the choice and returns at once; the listener in build shows the message and moves on
    // when the bloc reports the update.
    _bloc->add(UpdateUserAppCategory{{*selected_}});
  }

  AppCategoryBloc* _bloc = nullptr;
  TextEditingController search_;
  FocusNode _focusNode;
  std::optional<AppCategoryData> selected_;
  std::vector<AppCategoryData> all_;  // buildData
  // Filled on typing, and read when the search is not blank.
  std::vector<AppCategoryData> matching_;
};

}  // namespace

// Searching " Math " looks for "math" and finds "Applied Mathematics", since a match may start
// anywhere in the name. The order of the input is kept, and a blank search returns every category
// because an empty text is found in any name.
std::vector<AppCategoryData> matchingCategories(const std::vector<AppCategoryData>& categories, const std::string& search) {
  const std::string wanted = normalised(search);
  std::vector<AppCategoryData> found;
  for (const auto& category : categories)
    if (normalised(category.name).find(wanted) != std::string::npos) found.push_back(category);
  return found;
}

std::unique_ptr<StateBase> AppCategoriesScreen::createState() const { return std::make_unique<AppCategoriesScreenState>(); }

}  // namespace app
