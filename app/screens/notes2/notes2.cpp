/*
 * Two screens joined by a tile: a list of categories, and the PDFs of the category tapped, loaded
 * page by page. Notes2Bloc feeds the first and Notes2PdfsBloc the second. The PDF screen asks for
 * its first page in initState; after that onScroll asks for the next one when the list nears its
 * end. Its states are matched to the screen by category text, so that text has to be formed the
 * same way everywhere.
 */
#include "app/screens/notes2/notes2.h"

#include "app/blocs/category_state.h"
#include "app/blocs/notes2/notes2_bloc.h"
#include "app/blocs/notes2_pdfs/notes2_pdfs_bloc.h"
#include "app/helpers/page_route.h"
#include "app/screens/notes2/notes2_pdf_tile.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// The text form of the category: a missing one reads "null".
std::string categoryText(const models::Notes2CategoryData& category) { return category.category.value_or("null"); }

class Notes2ScreenState final : public State<Notes2> {
 public:
  void initState() override { context().read<Notes2Bloc>().add(LoadNotes2CategoriesList{}); }

  ViewRef build(BuildContext&) override {
    auto body = BlocBuilder<Notes2Bloc>([](BuildContext&, const Notes2State& state) -> ViewRef {
      if (std::holds_alternative<Notes2CategoriesLoading>(state)) return std::make_shared<Loading>();
      if (const auto* loaded = std::get_if<Notes2CategoriesLoaded>(&state))
        return std::make_shared<CustomListBuilder>(CustomListBuilderOptions{
            .itemCount = static_cast<int>(loaded->list.size()),
            .itemBuilder = [list = loaded->list](BuildContext&, int index) -> ViewRef {
              // The index stays in range because itemCount comes from the same list this builder
              // holds a copy of.
              return std::make_shared<Notes2Tile>(list[static_cast<std::size_t>(index)]);
            },
            .shrinkWrap = false});
      if (const auto* none = std::get_if<Notes2CategoriesNoData>(&state)) return std::make_shared<NoData>(NoDataOptions{.message = none->message});
      if (std::holds_alternative<Notes2CategoriesError>(state)) return std::make_shared<Offline>();
      // States not handled above leave the body empty.
      return SizedBox::shrink();
    });
    return std::make_shared<CustomScaffold>(CustomScaffoldOptions{.body = body, .backgroundColor = Colors::white, .title = view().title});
  }
};

class Notes2PdfsByCategoryState final : public State<Notes2PdfsByCategory> {
 public:
  void initState() override {
    // Kept for onScroll, which reads the current state and adds events through it; it has to be
    // set before the list can scroll.
    bloc_ = &context().read<Notes2PdfsBloc>();
    // The first field is the number of PDFs already held: "0" here, the current list size in
    // onScroll.
    bloc_->add(LoadPdfsListByCategory{"0", category()});
  }

  ViewRef build(BuildContext&) override {
    auto body = BlocBuilder<Notes2PdfsBloc>(
        [this](BuildContext&, const Notes2PdfsState& state) { return bodyFor(state); },
        // Another category's states (a screen opened above this one) leave this list as it is.
        {.buildWhen = [category = category()](const Notes2PdfsState&, const Notes2PdfsState& next) {
          return answersCategory(next, category);
        }});
    return std::make_shared<CustomScaffold>(CustomScaffoldOptions{
        .body = body, .showAppBar = view().showAppBar, .backgroundColor = Color(0xFFF5F5F5), .title = category()});
  }

 private:
  // The one text used for requests, for matching states and for the title. A missing category is
  // "null" in all of them, so the comparisons still agree.
  std::string category() const { return categoryText(view().category); }

  // Gives null for any other kind of state and for another category's list. The pointer leads into
  // the state passed in, so it must not be kept beyond that state.
  const Notes2PdfsByCategoryLoaded* ownLoaded(const Notes2PdfsState& state) const {
    const auto* loaded = std::get_if<Notes2PdfsByCategoryLoaded>(&state);
    return loaded && loaded->category == category() ? loaded : nullptr;
  }

  void onScroll(const ScrollMetrics& position) {
    // With an extent of 2000 and a distance of 200, say, positions below 1800 stop here. A list
    // with less extent than the distance passes at any position from 0 on.
    if (position.pixels < position.maxScrollExtent - Notes2PdfsByCategory::kLoadMoreDistance) return;
    const auto* loaded = ownLoaded(bloc_->state());
    // Scroll reports keep coming while a page is on its way; without the loadingMore check each
    // could ask for the same page again.
    if (!loaded || !loaded->more || loaded->loadingMore) return;
    // With 40 PDFs loaded this asks from "40", which is right only as long as the list holds all
    // the pages so far and not just the latest.
    bloc_->add(LoadPdfsListByCategory{std::to_string(loaded->list.size()), category()});
  }

  ViewRef bodyFor(const Notes2PdfsState& state) {
    if (const auto* loaded = ownLoaded(state)) {
      const bool more = loaded->more;
      // While more can come, one extra row is added for the spinner: 20 PDFs make 21 rows, and
      // index 20 is the spinner.
      const int count = static_cast<int>(loaded->list.size()) + (more ? 1 : 0);
      return ListView::builder(
          count,
          [list = loaded->list](BuildContext&, int index) -> ViewRef {
            // This check must come before the list is indexed, since the extra row has no PDF
            // behind it.
            if (index >= static_cast<int>(list.size()))
              return Padding({.padding = EdgeInsets::all(16), .child = Center({.child = CircularProgressIndicator()})});
            return std::make_shared<Notes2PdfTile>(list[static_cast<std::size_t>(index)]);
          },
          {.key = ValueKey<std::string>("notes2-pdfs"),
           .controller = &controller_,
           .onScroll = [this](const ScrollMetrics& position) { onScroll(position); }});
    }
    // Takes a pointer to any state type that has a category; the null check covers get_if finding
    // a different type.
    auto own = [&](const auto* s) { return s && s->category == category(); };
    if (const auto* none = std::get_if<Notes2PdfsByCategoryNoData>(&state); own(none))
      return std::make_shared<NoData>(NoDataOptions{.message = none->message});
    if (own(std::get_if<Notes2PdfsByCategoryError>(&state))) return std::make_shared<Offline>();
    // The initial state is tested without a category and shows nothing.
    if (std::holds_alternative<Notes2PdfsInitial>(state)) return SizedBox::shrink();
    // Reached while this category loads, and also when the bloc still holds another category's
    // state as this screen is first built.
    return std::make_shared<Loading>();
  }

  Notes2PdfsBloc* bloc_ = nullptr;
  // Belongs to the State and not to a single build, so a rebuild with a longer list hands the view
  // the same controller.
  ScrollController controller_;
};

}  // namespace

std::unique_ptr<StateBase> Notes2::createState() const { return std::make_unique<Notes2ScreenState>(); }
std::unique_ptr<StateBase> Notes2PdfsByCategory::createState() const { return std::make_unique<Notes2PdfsByCategoryState>(); }

// The callback holds its own copy of the category. The label goes through categoryText as well, so
// the tile reads the same as the title of the screen it opens.
ViewRef Notes2Tile::build(BuildContext& context) const {
  return GestureDetector({.onTap = [&context, category = category] { moveTo(context, std::make_shared<Notes2PdfsByCategory>(category, true)); },
                          .child = Container({.padding = EdgeInsets::all(10),
                                              .margin = EdgeInsets::symmetric(10, 5),
                                              .decoration = BoxDecoration{.color = Colors::white,
                                                                          .borderRadius = BorderRadius::circular(10),
                                                                          .border = Border::all(BorderSide{.color = Color(0xFFE0E0E0), .width = 1})},
                                              .child = Row({.children = {Image::asset("assets/images/pdf.png", {.width = 60, .height = 60}),
                                                                         SizedBox({.width = 12}),
                                                                         Expanded({.child = Text(categoryText(category),
                                                                                                 {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold}})})}})})});
}

}  // namespace app
