/*
 * Resolves the two database roots a helper works from, and holds the path and decoding steps that
 * its areas share. The constructor reads the flavor's addresses once and keeps the resulting
 * references. Room paths hang off the static root, while chatMessages turns a snapshot into a
 * sorted list.
 */
#include "app/firebase/firebase_helper.h"

#include <algorithm>

#include "app/config/flavor_config.h"
#include "app/firebase/firebase_nodes.h"
#include "app/models/json.h"
#include "platform/firebase/core/firebase_app.h"

// The frame of the helper: its two root references and what the areas share. Each area of the
// tree has its own file (firebase_helper_<area>.cpp).
namespace app {
namespace {

using platform::firebase::DatabaseReference;
using platform::firebase::DataSnapshot;
using platform::firebase::FirebaseApp;
using platform::firebase::FirebaseDatabase;

DatabaseReference rootAt(const std::string& url) {
  return FirebaseDatabase::instanceFor(FirebaseApp::app(FlavorConfig::instance().alias), url).ref();
}

std::string dynamicUrl() {
  const FlavorConfig& config = FlavorConfig::instance();
  // Without a temporary address both roots point to the same database address.
  return config.temporaryFirebaseUrl.value_or(config.firebaseUrl);
}

}  // namespace

FirebaseHelper::FirebaseHelper()
    : staticDatabaseReference_(rootAt(FlavorConfig::instance().firebaseUrl)),
      dynamicDatabaseReference_(rootAt(dynamicUrl())) {}

DatabaseReference FirebaseHelper::roomsBase(bool isFolderCourse) const {
  // The two kinds of course keep their rooms in separate branches, so one room needs the same flag
  // here and in roomChatBase.
  return isFolderCourse ? staticDatabaseReference_.child(nodes::folderCourseRoom)
                        : staticDatabaseReference_.child(nodes::data).child(nodes::courseRoom);
}

DatabaseReference FirebaseHelper::roomChatBase(bool isFolderCourse) const {
  return isFolderCourse ? staticDatabaseReference_.child(nodes::folderCourseRoomChat)
                        : staticDatabaseReference_.child(nodes::data).child(nodes::courseRoomChat);
}

std::vector<models::ChatData> FirebaseHelper::chatMessages(const DataSnapshot& snapshot) {
  std::vector<std::optional<models::ChatData>> read;
  if (snapshot.exists()) {
    // A missing node is an empty chat, but a node holding anything other than a map throws.
    if (!snapshot.value().is_object()) throw models::JsonReadError("a chat node must be a map of messages");
    for (const DataSnapshot& child : snapshot.children()) read.push_back(models::ChatData::fromRTDB(child.value()));
  }
  auto messages = models::validOnly(std::move(read));
  // The stable sort keeps messages with equal times in snapshot order.
  std::stable_sort(messages.begin(), messages.end(),
                   [](const models::ChatData& a, const models::ChatData& b) { return a.postedAt < b.postedAt; });
  return messages;
}

}  // namespace app
