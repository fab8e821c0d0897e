/*
 * Loads blogs one page per LoadBlogs event and joins each page to those before it. The growing
 * list lives in the states, while the bloc itself keeps only the running offset. That offset, not
 * the event's start, decides whether a fetch counts as the first, so resetOffset has to be called
 * before loading again from the top.
 */
#include "app/blocs/blogs/blogs_bloc.h"

#include "app/api/network_helper_social.h"
#include "app/helpers/error_text.h"
#include "app/models/json.h"

namespace app {

using engine::Emitter;
using engine::Future;

BlogsBloc::BlogsBloc(NetworkHelper network) : Bloc(BlogsInitial{}), network_(std::move(network)) {
  on<LoadBlogs>([this](LoadBlogs event, Emitter<BlogsState>& emit) { return _loadBlogs(std::move(event), emit); });
}

Future<void> BlogsBloc::_loadBlogs(LoadBlogs event, Emitter<BlogsState>& emit) {
  const bool firstFetch = offset_ == 0;
  std::vector<models::BlogData> held;
  if (!firstFetch)
    if (const auto* loaded = std::get_if<BlogsLoaded>(&state())) held = loaded->list;
  emit(BlogsLoading{held, firstFetch});
  try {
    models::Json query = {{"start", event.start}};
    auto page = co_await getBlogs(network_, std::move(query));
    if (page.empty()) {
      if (firstFetch) emit(BlogsNoData{});
      else emit(AllBlogsDataLoaded{});
      co_return;
    }
    // Advanced only once a page with entries has arrived, so a failed or empty fetch leaves it
    // alone; pages of 10 and 7 blogs make it 17.
    offset_ += static_cast<int>(page.size());
    // Appended to the list the loading state carries, the one on screen meanwhile.
    if (const auto* loading = std::get_if<BlogsLoading>(&state())) held = loading->list;
    held.insert(held.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    emit(BlogsLoaded{std::move(held)});
  } catch (...) {
    emit(BlogsError{errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::BlogsEvent, app::BlogsState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::BlogsBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::BlogsBloc);
