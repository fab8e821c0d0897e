/*
 * Fetches the Telegram entries of one course or test series per event, emitting loading and then
 * the list, an empty result or the error's text. The request is a free function that borrows the
 * bloc's network helper.
 */
#include "app/blocs/telegram/telegram_bloc.h"

#include "app/api/network_helper_social.h"
#include "app/helpers/error_text.h"
#include "app/models/json.h"

namespace app {

using engine::Emitter;
using engine::Future;

TelegramBloc::TelegramBloc(NetworkHelper network) : Bloc(TelegramInitial{}), network_(std::move(network)) {
  on<LoadTelegram>([this](LoadTelegram event, Emitter<TelegramState>& emit) { return _loadTelegram(std::move(event), emit); });
}

Future<void> TelegramBloc::_loadTelegram(LoadTelegram event, Emitter<TelegramState>& emit) {
  emit(TelegramLoading{});
  try {
    models::Json query = {{"course_id", event.courseId}, {"item_type", event.itemType}};
    auto list = co_await getTelegram(network_, std::move(query));
    if (list.empty()) emit(NoTelegram{});
    else emit(TelegramLoaded{std::move(list)});
  } catch (...) {
    // Loading has already replaced any earlier list, so a failure leaves no rows in the state.
    emit(TelegramError{errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::TelegramEvent, app::TelegramState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::TelegramBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::TelegramBloc);
