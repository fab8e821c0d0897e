#include "app/firebase/broadcast_helper.h"

#include <algorithm>

#include "app/firebase/firebase_helper.h"
#include "app/firebase/firebase_support.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_keys.h"

namespace app {
namespace {

// Newer than the mark, and for everyone or for one of the student's course topics (none when
// the student's topic list is not stored).
bool qualifies(const models::ChatData& broadcast, std::optional<std::int64_t> mark,
               const std::optional<std::vector<std::string>>& studentTopics) {
  if (mark && broadcast.postedAt <= *mark) return false;
  if (broadcast.isForEveryone()) return true;
  if (!studentTopics) return false;
  return std::any_of(broadcast.topics->begin(), broadcast.topics->end(), [&](const std::string& topic) {
    return std::find(studentTopics->begin(), studentTopics->end(), topic) != studentTopics->end();
  });
}

}  // namespace

engine::Future<void> BroadcastHelper::syncNewBroadcastMessages() {
  FirebaseHelper firebase;
  storage::LocalRepo repo;
  const std::string userId = co_await repo.getUserId();
  if (userId.empty()) throw firebase_support::NotSignedIn();
  const std::optional<std::int64_t> mark = co_await firebase.getLastSyncedBroadcastTimestamp(userId);
  const std::vector<models::ChatData> broadcasts = co_await firebase.getBroadcastMessages();
  const auto studentTopics = co_await repo.getSlugs(storage::keys::kMyCoursesSlugsList);
  std::vector<models::ChatData> copies;
  for (const models::ChatData& broadcast : broadcasts)
    if (qualifies(broadcast, mark, studentTopics)) copies.push_back(broadcast);
  // Each batch moves the mark to its newest copy once it is written.
  if (!copies.empty()) co_await firebase.pushBroadcastMessagesToHelpChats(userId, std::move(copies));
}

}  // namespace app
