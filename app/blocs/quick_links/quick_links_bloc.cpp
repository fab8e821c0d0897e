/*
 * Loads the quick links from a given start, emitting loading and then the list, no data or an
 * error. The outcome is collected first and turned into one closing state after the try block.
 */
#include "app/blocs/quick_links/quick_links_bloc.h"

#include <nlohmann/json.hpp>

#include "app/helpers/error_text.h"

namespace app {

QuickLinksBloc::QuickLinksBloc(NetworkHelper network) : Bloc(QuickLinkInitial{}), network_(std::move(network)) {
  // Each page build asks again: the newest request's answer is the one shown.
  on<LoadQuickLink>(
      [this](LoadQuickLink event, engine::Emitter<QuickLinkState>& emit) { return _loadQuickLink(std::move(event), emit); },
      engine::restartable());
}

engine::Future<void> QuickLinksBloc::_loadQuickLink(LoadQuickLink event, engine::Emitter<QuickLinkState>& emit) {
  emit(QuickLinkLoading{});
  // Gets a value only when the request succeeds, which tells a failure from an empty reply.
  std::optional<std::vector<QuickLinkData>> list;
  std::string failure;
  try {
    models::Json query{{"start", event.start}};
    list = co_await network_.getQuickLink(std::move(query));
  } catch (...) {
    failure = errorText(std::current_exception());
  }
  // Tests the list rather than the text, so a failure with an empty message is still an error.
  if (!list)
    emit(QuickLinkError{failure});
  else if (list->empty())
    emit(QuickLinkNoData{});
  else
    emit(QuickLinkLoaded{std::move(*list)});
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::QuickLinkEvent, app::QuickLinkState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::QuickLinksBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::QuickLinksBloc);
