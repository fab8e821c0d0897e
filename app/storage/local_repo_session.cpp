/*
 * Keeps the signed-in user, the incomplete user, the profile and the guest flag in the shared
 * store. Single texts read as empty when absent, while records and the guest flag read as no
 * value. Setters write directly; the two changes that must read a record first, name with phone
 * and the Aadhar image, take turns through the serializer under the key they rewrite. The cipher
 * and the profile fetch come from the installed services, looked up when the operation runs.
 */
#include <chrono>
#include <stdexcept>

#include "app/storage/local_repo.h"
#include "app/storage/store_access.h"
#include "app/storage/store_keys.h"

namespace app::storage {

using engine::Future;
using models::SignInData;
using models::UserProfile;
using platform::WriteCompletion;

namespace {

// Spreads the user over six keys, so that token, id, name and phone can be read without decoding
// the JSON record. The writes are issued together, then awaited as one, and their success flags
// are dropped. A user without a CD value stores an empty text, which replaces an earlier user's
// value and which decipheredCd takes as none.
Future<void> storeUser(SignInData user) {
  auto& prefs = store::prefs();
  std::vector<Future<bool>> writes;
  writes.push_back(prefs.set(keys::kAuthorization, user.token, WriteCompletion::held));
  writes.push_back(prefs.set(keys::kUserId, user.userid, WriteCompletion::held));
  writes.push_back(prefs.set(keys::kUserName, user.name, WriteCompletion::held));
  writes.push_back(prefs.set(keys::kUserData, models::encodeJson(user.toJson()), WriteCompletion::held));
  writes.push_back(prefs.set(keys::kUserMobile, user.phone, WriteCompletion::held));
  writes.push_back(prefs.set(keys::kCd, user.cd.value_or(""), WriteCompletion::held));
  co_await engine::waitAll(std::move(writes));
}

// Gives whether a stored user was there to change.
Future<bool> rewriteUser(std::string name, std::string phone) {
  auto user = co_await store::readRecord<SignInData>(keys::kUserData);
  if (!user) co_return false;
  user->name = std::move(name);
  user->phone = std::move(phone);
  // Goes through all six keys again, so the separately stored name and phone stay equal to those
  // in the record.
  co_await storeUser(std::move(*user));
  co_return true;
}

Future<void> updateUser(std::string name, std::string phone) {
  // Made before the co_await: g++ 12 mis-copies a lambda temporary inside a co_await expression.
  auto rewriting = store::serializer().run<bool>(keys::kUserData, [name, phone] { return rewriteUser(name, phone); });
  const bool updated = co_await std::move(rewriting);
  if (updated && localRepoServices().afterUserDataUpdate) co_await localRepoServices().afterUserDataUpdate();
}

// An empty value returns before the cipher is looked for, so a user stored without a CD value does
// not fail when no cipher is installed.
Future<std::string> decipheredCd() {
  auto stored = co_await store::textOrEmpty(keys::kCd);
  if (stored.empty()) co_return std::string();
  if (!localRepoServices().decrypt) throw std::logic_error("no cipher is installed to read the stored CD value");
  co_return localRepoServices().decrypt(stored);
}

// Both checks come before the first write, so a user lacking a token or an id leaves the store as
// it was. The two go under the same keys as a full user's, which lets getAuth and getUserId answer
// already; USER_DATA is left alone.
Future<void> storeIncompleteUser(models::OtpSignInUserModel user) {
  auto token = models::asText(user.token.json());
  auto userId = models::asText(user.userid.json());
  if (!token) throw models::JsonReadError("the verified user has no token");
  if (!userId) throw models::JsonReadError("the verified user has no user id");
  auto& prefs = store::prefs();
  std::vector<Future<bool>> writes;
  writes.push_back(prefs.set(keys::kAuthorization, *token, WriteCompletion::held));
  writes.push_back(prefs.set(keys::kUserId, *userId, WriteCompletion::held));
  writes.push_back(store::writeJson(keys::kIncompleteUserData, user.toJson(), WriteCompletion::held));
  co_await engine::waitAll(std::move(writes));
}

Future<UserProfile> fetchProfile() {
  auto userId = co_await store::textOrEmpty(keys::kUserId);
  if (!localRepoServices().fetchUserProfile) throw std::logic_error("no profile fetch is installed");
  auto profile = co_await localRepoServices().fetchUserProfile(userId);
  // Not awaited: the caller gets the fetched profile even if keeping it fails.
  store::atOnce(store::writeJson(keys::kUserProfileData, profile.toJson(), WriteCompletion::held));
  co_return profile;
}

// With reset the stored copy is not read, yet it stays in place until a fetch succeeds, since only
// then does fetchProfile write.
Future<UserProfile> readProfile(bool reset) {
  if (!reset) {
    // A copy that no longer decodes counts as none: the back-end's copy replaces it.
    if (auto stored = co_await store::readRecord<UserProfile>(keys::kUserProfileData)) co_return std::move(*stored);
  }
  co_return co_await fetchProfile();
}

// With no stored profile this fetches one first, and a failed fetch ends it before the image is
// written. Waiting for the write keeps the serializer's turn until the new record is held, so the
// next image change reads it.
Future<void> setAadharImage(std::string aadharImage) {
  auto profile = co_await readProfile(false);
  profile.aadharImage = std::move(aadharImage);
  co_await store::written(store::writeJson(keys::kUserProfileData, profile.toJson(), WriteCompletion::held));
}

}  // namespace

Future<std::string> LocalRepo::getAuth() { return store::textOrEmpty(keys::kAuthorization); }
Future<std::string> LocalRepo::getUserId() { return store::textOrEmpty(keys::kUserId); }
Future<std::string> LocalRepo::getUserName() { return store::textOrEmpty(keys::kUserName); }
Future<std::string> LocalRepo::getUserMobile() { return store::textOrEmpty(keys::kUserMobile); }

Future<std::optional<SignInData>> LocalRepo::getUserData() { return store::readRecord<SignInData>(keys::kUserData); }

Future<void> LocalRepo::setUserData(SignInData user) { return storeUser(std::move(user)); }

void LocalRepo::updateUserData(std::string name, std::string phone) {
  updateUser(std::move(name), std::move(phone)).ignore();
}

Future<std::string> LocalRepo::getCD() { return decipheredCd(); }

// The text was written from an OtpSignInUserModel but is read as a SignInData, so the JSON of the
// two must stay compatible.
Future<std::optional<SignInData>> LocalRepo::getIncompleteUserData() {
  return store::readRecord<SignInData>(keys::kIncompleteUserData);
}

Future<void> LocalRepo::setUserIdForIncompleteUser(models::OtpSignInUserModel user) {
  return storeIncompleteUser(std::move(user));
}

Future<void> LocalRepo::setTessivarAppData(models::TessivarData institute) {
  return store::written(store::writeJson(keys::kTessivarData, institute.toJson(), WriteCompletion::held));
}

Future<UserProfile> LocalRepo::getUserProfileData(ProfileRead options) { return readProfile(options.reset); }

Future<void> LocalRepo::setUserProfileData(UserProfile profile) {
  return store::written(store::writeJson(keys::kUserProfileData, profile.toJson(), WriteCompletion::held));
}

void LocalRepo::updateUserProfileData(std::string aadharImage) {
  store::serializer()
      .run<void>(keys::kUserProfileData, [aadharImage] { return setAadharImage(aadharImage); })
      .ignore();
}

Future<std::optional<bool>> LocalRepo::isGuestUser() { return store::prefs().getBool(keys::kGuestMode); }

Future<void> LocalRepo::enableGuestMode() {
  return store::written(store::prefs().set(keys::kGuestMode, true, WriteCompletion::held));
}

Future<std::string> LocalRepo::getFirebaseToken() { return store::textOrEmpty(keys::kFirebaseToken); }

void LocalRepo::setFirebaseToken(std::string token) {
  store::atOnce(store::prefs().set(keys::kFirebaseToken, std::move(token)));
}

}  // namespace app::storage
