/*
 * Draws a paged list of blog cards fed by a BlogsBloc read from the context. Opening the screen
 * resets the bloc's offset and asks for page "0"; after that, reaching the end of the scroll asks
 * for the page at the bloc's current offset. The bloc's states come back through bodyFor, which
 * both picks the view and updates the flags that decide whether a scroll may ask again. The cards
 * are drawn from a copy of the last list the bloc handed over, so a state that carries no list can
 * still show the earlier ones.
 */
#include "app/screens/blogs/blogs.h"

#include "app/blocs/blogs/blogs_bloc.h"
#include "app/helpers/date_helpers.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/page_route.h"
#include "app/models/json.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/screen_context.h"
#include "app/ui/state_views.h"
#include "app/ui/web/my_web_view.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Gives nullopt for a number, null or other non-text value, so the caller decides what a missing
// text means: BlogCard drops the card for a title but only ignores the tap for a link. An empty
// string still counts as text.
std::optional<std::string> textOf(const models::JsonValue& value) {
  if (!value.json().is_string()) return std::nullopt;
  return value.json().get<std::string>();
}

class BlogsViewState final : public State<Blogs> {
 public:
  // Once per opening, not per redraw: a resize keeps the pages held.
  void initState() override {
    bloc_ = &context().read<BlogsBloc>();
    // The bloc belongs to the context, not to this state, so its offset can still stand where an
    // earlier opening left it. Reset it before the first load, as loadMore() takes the next page
    // from it.
    bloc_->resetOffset();
    bloc_->add(LoadBlogs{"0"});
    scrolled_ = controller_.addListener(guarded([this] { loadMore(); }));
  }

  void dispose() override { scrolled_ = {}; }

  ViewRef build(BuildContext&) override {
    ViewRef body = BlocBuilder<BlogsBloc>([this](BuildContext&, const BlogsState& state) { return bodyFor(state); });
    return std::make_shared<CustomScaffold>(
        CustomScaffoldOptions{.body = body, .showDrawer = false, .backgroundColor = Colors::white, .title = view().title});
  }

 private:
  void loadMore() {
    // Asks only at the very end of the list, with no page under way and with more pages to come.
    // Scrolling can call this many times at the same spot, and the flags keep that to one request.
    if (!UIHelper::isLastItem(controller_) || isLoading_ || allLoaded_) return;
    isLoading_ = true;  // one page at a time, even before the bloc says it is loading
    bloc_->add(LoadBlogs{std::to_string(bloc_->offset())});
  }

  // Runs during the build and changes the fields as it goes, so it needs no redraw of its own.
  // States that leave a list to show fall through to the builder at the end; the others return
  // early.
  ViewRef bodyFor(const BlogsState& state) {
    if (const auto* loading = std::get_if<BlogsLoading>(&state)) {
      // A first fetch drops the old cards and shows only the loading view. A later fetch keeps the
      // list carried by the state on screen while the next page is on its way.
      if (loading->firstFetch) {
        shown_.clear();
        return std::make_shared<Loading>();
      }
      shown_ = loading->list;
      isLoading_ = true;
    } else if (std::holds_alternative<BlogsNoData>(state)) {
      return std::make_shared<NoData>(NoDataOptions{.message = "No " + view().title});
    } else if (const auto* error = std::get_if<BlogsError>(&state)) {
      isLoading_ = false;
      return Center(Text(error->message, {.textAlign = TextAlign::center}));
    } else if (const auto* loaded = std::get_if<BlogsLoaded>(&state)) {
      shown_ = loaded->list;
      isLoading_ = false;
    } else if (std::holds_alternative<AllBlogsDataLoaded>(state)) {
      // This state brings no list, so shown_ stays as it was. The flag is not cleared again here;
      // a new opening gets a new state object and starts with false.
      allLoaded_ = true;
      isLoading_ = false;
    }
    // The item builder holds its own copy of the list, taken together with itemCount, so an index
    // below that count stays in range even after shown_ has been replaced.
    return std::make_shared<PaginatedCustomListBuilder>(PaginatedCustomListBuilderOptions{
        .itemBuilder = [list = shown_](BuildContext&, int index) -> ViewRef {
          return Padding({.padding = EdgeInsets::symmetric(15, 0), .child = std::make_shared<BlogCard>(list[static_cast<std::size_t>(index)])});
        },
        .controller = &controller_,
        .itemCount = static_cast<int>(shown_.size())});
  }

  // Not owned. Set in initState(), before the scroll listener that uses it is added.
  BlogsBloc* bloc_ = nullptr;
  std::vector<models::BlogData> shown_;
  bool isLoading_ = false;
  bool allLoaded_ = false;
  ScrollController controller_;
  // Declared after controller_, so it is destroyed first, while the controller still exists.
  ListenerHandle scrolled_;
};

}  // namespace

std::unique_ptr<StateBase> Blogs::createState() const { return std::make_unique<BlogsViewState>(); }

ViewRef BlogCard::build(BuildContext& context) const {
  const auto title = textOf(blog.title), thumbnail = textOf(blog.thumbnail), datetime = textOf(blog.datetime);
  // The card shrinks to nothing but still counts as an item, so the list's indexes do not shift.
  if (!title || !thumbnail || !datetime) return SizedBox::shrink();
  std::string age;
  try {
    // On failure age stays empty and the card is drawn with an empty last line.
    age = UIHelper::getTimePassed(*datetime);
  } catch (const std::exception&) {
    // A date the back-end wrote in another form shows no age.
  }
  // Unlike the three texts above, a missing link does not hide the card; it only makes the tap do
  // nothing.
  const auto link = textOf(blog.contentUrl);
  return GestureDetector(
      {.onTap = [&context, link] {
         // The dereference below relies on this test turning away a link without a value.
         if (UIHelper::isStringNOE(link)) return;
         moveTo(context, std::make_shared<MyWebView>(*link, MyWebViewOptions{.showAppBar = true, .horizontalPadding = 10}));
       },
       .child = Container({.padding = EdgeInsets::all(10),
                           .margin = EdgeInsets::symmetric(0, 6),
                           .decoration = BoxDecoration{.color = Colors::white,
                                                       .borderRadius = BorderRadius::circular(10),
                                                       .border = Border::all(BorderSide{.color = Color(0xFFE0E0E0), .width = 1})},
                           .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                            .children = {std::make_shared<ImageBuilder>(ImageBuilderOptions{.imageUrl = *thumbnail, .aspectRatio = 16.0 / 9.0}),
                                                         SizedBox({.height = 8}),
                                                         Text(*title, {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold},
                                                                       .maxLines = 3,
                                                                       .overflow = TextOverflow::ellipsis}),
                                                         SizedBox({.height = 4}),
                                                         Text(age, {.style = TextStyle{.color = Color(0xFF9E9E9E), .fontSize = 12}})}})})});
}

}  // namespace app
