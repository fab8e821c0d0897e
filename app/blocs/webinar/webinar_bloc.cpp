/*
 * Confirms a webinar stream with the back-end and builds the player page address for the signed-in
 * student. The stream is confirmed first and the stored user read after it, and JoinWebinar is
 * emitted only when both steps succeed. A missing user and a thrown std::exception both end in
 * WebinarError.
 */
#include "app/blocs/webinar/webinar_bloc.h"

#include "app/config/edition_settings.h"
#include "app/storage/local_repo.h"
#include "platform/http/url.h"

namespace app {

using engine::Emitter;
using engine::Future;

WebinarBloc::WebinarBloc(NetworkHelper network) : Bloc(WebinarInitial{}), network_(std::move(network)) {
  on<AuthenticateWebinarId>([this](AuthenticateWebinarId event, Emitter<WebinarState>& emit) {
    return _autenticateWebinarId(std::move(event), emit);
  });
}

std::string WebinarBloc::playerUrl(const std::string& streamId, const models::SignInData& user) {
  // Trailing slashes are dropped so the join has just one: "host//" becomes "host/webinar-player".
  std::string base = EditionSettings::current().webinarPlayerHost;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return platform::appendQuery(base + "/webinar-player",
                               {{"webinarId", streamId}, {"token", user.token}, {"name", user.name}, {"userId", user.userid}});
}

Future<void> WebinarBloc::_autenticateWebinarId(AuthenticateWebinarId event, Emitter<WebinarState>& emit) {
  emit(AuthenticatingWebinarId{});
  // Stays empty unless every step succeeds; the choice of the final state rests on that alone.
  std::optional<std::string> url;
  try {
    co_await network_.authenticateWebinarId(event.streamId);
    const auto user = co_await storage::LocalRepo().getUserData();
    if (user) url = playerUrl(event.streamId, *user);
  } catch (const std::exception&) {
    url.reset();
  }
  if (url)
    emit(JoinWebinar{*url});
  else
    emit(WebinarError{});
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::WebinarEvent, app::WebinarState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::WebinarBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::WebinarBloc);
