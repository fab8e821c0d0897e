#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/webinar/webinar_event.h"
#include "app/blocs/webinar/webinar_state.h"
#include "app/models/auth/sign_in_data.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// Turns a webinar's stream id into the address of the service's player page once the back-end
// has confirmed the stream, for the signed-in student.
class WebinarBloc : public engine::Bloc<WebinarEvent, WebinarState> {
 public:
  explicit WebinarBloc(NetworkHelper network = {});

  // The player page of the webinar service for one stream and student.
  static std::string playerUrl(const std::string& streamId, const models::SignInData& user);

 private:
  engine::Future<void> _autenticateWebinarId(AuthenticateWebinarId event, engine::Emitter<WebinarState>& emit);
  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::WebinarEvent, app::WebinarState);
ENGINE_BLOC_PROVIDER_EXTERN(app::WebinarBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::WebinarBloc);
