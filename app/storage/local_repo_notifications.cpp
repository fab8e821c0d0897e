/*
 * Keeps the history of push notifications as a list of JSON texts, with the unseen count under a
 * separate key, and the id of the last signed-in user. An addition stamps the entry, skips it if
 * it is already there, appends it, trims the list and then raises the count. Sign-out reads the
 * history, clears the store and adds the entries back by the same path.
 */
#include <chrono>

#include "app/storage/local_repo.h"
#include "app/storage/store_access.h"
#include "app/storage/store_keys.h"

namespace app::storage {

using engine::Future;
using models::PushNotification;
using platform::WriteCompletion;

namespace {

constexpr std::size_t kHistoryLimit = 100;

// Covers both a failed field read and an error of the JSON library; other exceptions pass through.
std::optional<PushNotification> decodeEntry(const std::string& text) {
  try {
    return PushNotification::fromJson(text);
  } catch (const models::JsonReadError&) {
    return std::nullopt;
  } catch (const models::Json::exception&) {
    return std::nullopt;
  }
}

std::int64_t nowInMilliseconds() {
  const auto sinceEpoch = engine::EventLoop::current().wallNow().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

Future<void> appendToHistory(PushNotification notification) {
  // Overwrites the time the caller's entry carried.
  notification.receivedAt = nowInMilliseconds();
  auto& prefs = store::prefs();
  auto history = (co_await prefs.getTextList(keys::kPushNotifications)).value_or(platform::TextList{});
  for (const auto& entry : history) {
    auto stored = decodeEntry(entry);
    // A duplicate ends the addition: the older entry keeps its time and the count stays. An entry
    // that does not decode cannot match, and it remains in the list.
    if (stored && stored->sameNotificationAs(notification)) co_return;
  }
  history.push_back(notification.toJson());
  // The list grows by one per addition, so removing one is enough: 100 entries become 101, the
  // oldest goes, and 100 are left.
  if (history.size() > kHistoryLimit) history.erase(history.begin());
  // The count follows the list: if the list was not saved, the count must not announce an entry
  // that is not there.
  if (!co_await prefs.set(keys::kPushNotifications, std::move(history), WriteCompletion::saved)) co_return;
  // A missing count starts at 0, so the first notification makes it 1.
  const auto unseen = (co_await prefs.getInt(keys::kUnseenNotificationsCount)).value_or(0);
  co_await prefs.set(keys::kUnseenNotificationsCount, unseen + 1, WriteCompletion::saved);
}

// An entry that no longer decodes is left out rather than failing the whole history.
Future<std::vector<PushNotification>> readHistory() {
  auto history = (co_await store::prefs().getTextList(keys::kPushNotifications)).value_or(platform::TextList{});
  std::vector<PushNotification> notifications;
  notifications.reserve(history.size());
  for (const auto& entry : history)
    if (auto notification = decodeEntry(entry)) notifications.push_back(std::move(*notification));
  co_return notifications;
}

}  // namespace

Future<void> LocalRepo::addNotification(PushNotification notification) {
  // The list and its unseen count change in separate steps: one addition at a time.
  return store::serializer().run<void>(keys::kPushNotifications,
                                       [notification] { return appendToHistory(notification); });
}

Future<std::vector<PushNotification>> LocalRepo::getNotifications() { return readHistory(); }

// Stores an empty list instead of removing the key; the unseen count is not touched.
void LocalRepo::clearNotification() {
  store::atOnce(store::prefs().set(keys::kPushNotifications, platform::TextList{}));
}

Future<std::string> LocalRepo::getLastLoginUserId() { return store::textOrEmpty(keys::kLastLoginUserId); }

// Sign-out calls this after its clear, and just when there was a history to carry over.
void LocalRepo::setLastLoginUserId(std::string userId) {
  store::atOnce(store::prefs().set(keys::kLastLoginUserId, std::move(userId)));
}

}  // namespace app::storage
