// Login records: the one-device rule's node.
#include <nlohmann/json.hpp>

#include "app/firebase/firebase_helper.h"

namespace app {

namespace {

constexpr const char* userLogins = "userLogins";

}  // namespace

// The edition keeps one record per account for every platform (separateLoginSessionsForIOS is
// off), so the path does not depend on the platform.
platform::firebase::DatabaseReference FirebaseHelper::userLoginRecord(const platform::firebase::DatabaseReference& root,
                                                                      const std::string& userId) {
  return root.child(userLogins).child(userId);
}

engine::Future<void> FirebaseHelper::setUserLoginData(platform::firebase::DatabaseReference root, std::string userId,
                                                      std::string deviceId) {
  return userLoginRecord(root, userId).set(platform::firebase::DbJson(std::move(deviceId)));
}

std::optional<std::string> FirebaseHelper::userLoginText(const platform::firebase::DataSnapshot& record) {
  if (!record.exists()) return std::nullopt;
  const auto& value = record.value();
  // Other platforms write texts too; anything else still has to count as "someone else".
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace app
