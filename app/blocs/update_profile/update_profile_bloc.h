#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/update_profile/update_profile_event.h"
#include "app/blocs/update_profile/update_profile_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// Profile edits: nothing to send, the name alone, or a code to a new number first; and the
// address of an uploaded Aadhaar picture. App-wide: the profile screen, its OTP dialog and the
// Aadhaar screen share one instance.
class UpdateProfileBloc : public engine::Bloc<UpdateProfileEvent, UpdateProfileState> {
 public:
  explicit UpdateProfileBloc(NetworkHelper network);

 private:
  engine::Future<void> _loadUpdateProfile(UpdateProfileData event, engine::Emitter<UpdateProfileState>& emit);
  engine::Future<void> _initiateProfileUpdate(InitiateProfileUpdate event, engine::Emitter<UpdateProfileState>& emit);
  engine::Future<void> _initiateAadhaarVerification(AadhaarVerificationEvent event,
                                                    engine::Emitter<UpdateProfileState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::UpdateProfileEvent, app::UpdateProfileState);
ENGINE_BLOC_PROVIDER_EXTERN(app::UpdateProfileBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::UpdateProfileBloc);
