/*
 * Compares the installed version with the ones published under data/ios, exposes the guest button
 * and a user's ytData node as live event streams, and stores a messaging token. The two version
 * methods read the package info first and the database once after it, then compare both versions
 * as integers from the same conversion.
 */
#include "app/config/flavor_config.h"
#include "app/firebase/firebase_helper.h"
#include "app/firebase/firebase_nodes.h"
#include "app/helpers/page_route.h"
#include "app/models/json.h"
#include "app/screens/update/update_screen.h"
#include "app/storage/local_repo.h"
#include "app/storage/utility.h"
#include "engine/views/build_context.h"
#include "platform/firebase/messaging/firebase_messaging.h"
#include "platform/package_info/package_info.h"

// The published version and guest switches, the channel-membership node and the messaging token.
namespace app {
namespace {

using platform::firebase::DatabaseEvent;
using platform::firebase::DataSnapshot;

engine::Future<std::int64_t> installedVersionCode() {
  const platform::PackageInfo info = co_await platform::packageInfoFromPlatform();
  co_return storage::Utility::versionCodeAsInt(info.version);
}

// A value that gives no text is converted as an empty string, so the callers compare plain numbers
// and need no case of their own for it.
std::int64_t versionCodeOf(const models::Json& value) {
  return storage::Utility::versionCodeAsInt(models::asText(value).value_or(""));
}

}  // namespace

engine::Future<void> FirebaseHelper::checkLatestVersion(engine::BuildContext& context) {
  const std::int64_t installed = co_await installedVersionCode();
  const DataSnapshot published = co_await staticDatabaseReference_.child(nodes::data).child(nodes::ios).get();
  // A missing or empty node, or one without a newer version, leaves the app as it is.
  const models::Json& ios = published.value();
  // The object test stands first because the keyed lookup needs an object. Equal codes count as
  // current: with 105 installed, a published 105 or 104 returns here, and 106 goes on to the
  // update screen.
  if (!ios.is_object() || versionCodeOf(ios.value(nodes::versionIos, models::Json())) <= installed) co_return;
  // The caller's screen may have closed during the two awaits above, so its context is used only
  // while still mounted.
  if (context.mounted()) moveTo(context, engine::ViewRef(UpdateScreen()), {.clearRoute = true});
}

engine::Future<bool> FirebaseHelper::getGuestLoginVersion() {
  const std::int64_t installed = co_await installedVersionCode();
  const DataSnapshot guest =
      co_await staticDatabaseReference_.child(nodes::data).child(nodes::ios).child(nodes::guestVersion).get();
  // This asks for equality, not "at least": with 105 installed, a node holding 104 or 106 gives
  // false. A missing node gives false before its value is converted.
  co_return guest.exists() && versionCodeOf(guest.value()) == installed;
}

engine::Stream<DatabaseEvent> FirebaseHelper::showGuestLoginButton() {
  return staticDatabaseReference_.child(nodes::data).child(nodes::ios).child(nodes::guestLogin).onValue();
}

engine::Stream<DatabaseEvent> FirebaseHelper::ytConnectionStream(const std::string& userId) {
  return staticDatabaseReference_.child(nodes::ytData).child(userId).onValue();
}

engine::Future<void> FirebaseHelper::clearYtData(std::string userId) {
  return staticDatabaseReference_.child(nodes::ytData).child(userId).remove();
}

engine::Future<void> FirebaseHelper::getFirebaseToken() {
  storage::LocalRepo repo;
  // A stored token ends the call here, so Firebase is asked only while the store has none. An
  // absent or empty answer is not stored below, and a later call asks again.
  if (!(co_await repo.getFirebaseToken()).empty()) co_return;
  auto& app = platform::firebase::FirebaseApp::app(FlavorConfig::instance().alias);
  const std::optional<std::string> token = co_await platform::firebase::FirebaseMessaging::instanceFor(app).getToken();
  if (token && !token->empty()) repo.setFirebaseToken(*token);
}

}  // namespace app
