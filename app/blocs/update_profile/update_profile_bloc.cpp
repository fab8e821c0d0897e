/*
 * Works out what a profile edit needs and sends profile data to the back-end. An
 * InitiateProfileUpdate compares old and new values and ends in a state that tells the screen what
 * comes next; the edit itself is posted only by a later UpdateProfileData event. The Aadhaar path
 * posts the stored name and phone with the picture's address. Both posting paths read the stored
 * user first and touch the local store only after a reply with status 200.
 */
#include "app/blocs/update_profile/update_profile_bloc.h"

#include "app/helpers/error_text.h"
#include "app/helpers/form_validator.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"
#include "app/storage/utility.h"

namespace app {

namespace {

using engine::Future;
using models::Json;
using Emit = engine::Emitter<UpdateProfileState>;

// Call this only inside a catch block: elsewhere std::current_exception() is null.
UpdateProfileError failed() { return UpdateProfileError{errorText(std::current_exception())}; }

// Throws when no user is stored, so the callers' catch turns that into UpdateProfileError before
// any request is made.
engine::Future<models::SignInData> storedUser() {
  auto user = co_await storage::LocalRepo().getUserData();
  if (!user) throw std::runtime_error("No signed-in student");
  co_return std::move(*user);
}

}  // namespace

UpdateProfileBloc::UpdateProfileBloc(NetworkHelper network) : Bloc(UpdateProfileInitial{}), network_(std::move(network)) {
  on<UpdateProfileData>([this](UpdateProfileData event, Emit& emit) { return _loadUpdateProfile(std::move(event), emit); });
  on<InitiateProfileUpdate>(
      [this](InitiateProfileUpdate event, Emit& emit) { return _initiateProfileUpdate(std::move(event), emit); });
  on<AadhaarVerificationEvent>(
      [this](AadhaarVerificationEvent event, Emit& emit) { return _initiateAadhaarVerification(std::move(event), emit); });
}

Future<void> UpdateProfileBloc::_loadUpdateProfile(UpdateProfileData event, Emit& emit) {
  emit(UpdateProfileLoading{});
  try {
    const models::SignInData user = co_await storedUser();
    Json body = Json::object();
    body["name"] = event.name;
    body["phone"] = event.phone;
    body["userid"] = user.userid;
    body["district"] = event.district;
    body["mydeviceid"] = storage::Utility().getDeviceId();
    body["update_type"] = "PROFILE_UPDATE";
    body["devicetoken"] = user.token;
    const auto reply = co_await network_.postUpdateProfile(std::move(body));
    // A status other than 200 comes back as a value, not an exception; its data becomes the
    // message and the local copy stays as it was.
    if (reply.status == 200) {
      storage::LocalRepo().updateUserData(event.name, event.phone);
      emit(UpdateProfileSuccess{});
    } else {
      emit(UpdateProfileError{reply.data});
    }
  } catch (...) {
    emit(failed());
  }
}

Future<void> UpdateProfileBloc::_initiateProfileUpdate(InitiateProfileUpdate event, Emit& emit) {
  emit(UpdateProfileLoading{});
  // Compared before the validity check, so an edit that keeps the phone is never refused for its
  // number. With the same phone, a name going from "A" to "B" gives UpdateOnlyName, and "A" to "A"
  // gives NoChanges.
  if (event.oldPhone == event.newPhone) {
    if (event.newName == event.oldName)
      emit(NoChanges{});
    else
      emit(UpdateOnlyName{});
    co_return;
  }
  if (!FormValidator::isPhoneValid(event.newPhone)) {
    emit(InvalidPhoneNumber{});
    co_return;
  }
  try {
    Json queries = Json::object();
    queries["phone"] = event.newPhone;
    queries["device_id"] = storage::Utility().getDeviceId();
    // Nothing is saved at this step; the new number is stored only when UpdateProfileData is
    // handled.
    co_await network_.requestOtpForProfileUpdate(std::move(queries));
    emit(VerifyPhoneForProfileUpdate{});
  } catch (...) {
    emit(failed());
  }
}

Future<void> UpdateProfileBloc::_initiateAadhaarVerification(AadhaarVerificationEvent event, Emit& emit) {
  emit(UpdateProfileLoading{});
  try {
    const models::SignInData user = co_await storedUser();
    Json body = Json::object();
    body["name"] = user.name;
    body["phone"] = user.phone;
    body["userid"] = user.userid;
    body["mydeviceid"] = storage::Utility().getDeviceId();
    body["devicetoken"] = user.token;
    body["aadhar_image_url"] = event.imageUrl;
    const auto reply = co_await network_.postUpdateProfile(std::move(body));
    if (reply.status == 200) {
      // Only the picture's address is passed on, since the name and phone were sent just as
      // stored.
      storage::LocalRepo().updateUserProfileData(event.imageUrl);
      emit(AadhaarVerified{});
    } else {
      emit(UpdateProfileError{reply.data});
    }
  } catch (...) {
    emit(failed());
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::UpdateProfileEvent, app::UpdateProfileState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::UpdateProfileBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::UpdateProfileBloc);
