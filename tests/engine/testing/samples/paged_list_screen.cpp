/*
 * Loads a long list page by page and shows it. Initialising the page's state adds LoadFirstPage;
 * after that, nearing the end of the list adds LoadNextPage. The handlers await the repository and
 * emit new states, which the BlocBuilder turns into a spinner, an error text or the list. The
 * number of items loaded so far serves as the next start, so no page counter is kept.
 */
#include "paged_list_screen.h"

#include <algorithm>

#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace samples {

Future<std::vector<std::string>> ItemRepository::page(int start, int count) {
  // Counted before the wait, so requests() includes a page still on its way.
  ++requests_;
  co_await delay(std::chrono::milliseconds(500));
  std::vector<std::string> items;
  // The bound cuts the last page short: with 45 items, start 40 and count 20 give items 40 to 44,
  // and a start at or past the total gives an empty page.
  for (int i = start; i < std::min(total_, start + count); ++i) items.push_back("Item " + std::to_string(i));
  co_return items;
}

PagedListBloc::PagedListBloc(ItemRepository& repository) : Bloc(PagedListLoading{}), repository_(repository) {
  on<LoadFirstPage>([this](LoadFirstPage, Emitter<PagedListState>& emit) -> Future<void> {
    emit(PagedListLoading{});
    try {
      auto items = co_await repository_.page(0, pageSize);
      // A full page is taken to mean that more may follow. With exactly 40 items the second page
      // still says so, and a third, empty one ends the loading.
      const bool more = static_cast<int>(items.size()) == pageSize;
      emit(PagedListLoaded{std::move(items), more, false});
    } catch (const std::exception& e) {
      emit(PagedListError{e.what()});
    }
  });
  // Pages arrive in order: a second request while one runs is dropped.
  on<LoadNextPage>(
      [this](LoadNextPage, Emitter<PagedListState>& emit) -> Future<void> {
        auto* loaded = std::get_if<PagedListLoaded>(&state());
        if (!loaded || !loaded->hasMore) co_return;
        // A copy, because emitting replaces the state that loaded points into.
        PagedListLoaded next = *loaded;
        next.loadingMore = true;
        emit(next);
        auto items = co_await repository_.page(static_cast<int>(next.items.size()), pageSize);
        next.hasMore = static_cast<int>(items.size()) == pageSize;
        next.loadingMore = false;
        next.items.insert(next.items.end(), items.begin(), items.end());
        emit(std::move(next));
      },
      droppable());
}

namespace {

class PagedListPageState final : public State<PagedListPage> {
 public:
  void initState() override { context().read<PagedListBloc>().add(LoadFirstPage{}); }

  ViewRef build(BuildContext& context) override {
    auto& bloc = context.read<PagedListBloc>();
    return Scaffold({
        .appBar = AppBar({.title = Text("Items")}),
        .body = BlocBuilder<PagedListBloc>([&bloc](BuildContext&, const PagedListState& state) -> ViewRef {
          if (auto* error = std::get_if<PagedListError>(&state)) return Center(Text(error->message));
          auto* loaded = std::get_if<PagedListLoaded>(&state);
          if (!loaded) return Center(CircularProgressIndicator());
          // Copied so that the item builder owns its list and does not depend on a state that a
          // later emit replaces.
          const auto items = loaded->items;
          const bool footer = loaded->loadingMore;
          return ListView::builder(
              static_cast<int>(items.size()) + (footer ? 1 : 0),
              [items](BuildContext&, int index) -> ViewRef {
                // The footer takes the one index past the last item, which exists only while
                // loadingMore is set.
                if (index == static_cast<int>(items.size())) return Center(Text("Loading more…"));
                return ListTile({.key = ValueKey(items[static_cast<std::size_t>(index)]), .title = Text(items[static_cast<std::size_t>(index)])});
              },
              {.onEndReached = [&bloc] { bloc.add(LoadNextPage{}); }, .endReachedThreshold = 200});
        }),
    });
  }
};

}  // namespace

std::unique_ptr<StateBase> PagedListPage::createState() const { return std::make_unique<PagedListPageState>(); }

}  // namespace samples
