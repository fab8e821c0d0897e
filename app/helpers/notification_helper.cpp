/*
 * Builds push topic names from the flavor's package name and subscribes or unsubscribes through
 * the messaging client of the flavor's Firebase app. Both list operations run through changeEach,
 * which awaits one topic at a time and ends at the first failure it logs.
 * unsubscribeFromCachedSlugsList reads its list from local storage and hands it to the same path.
 */
#include "app/helpers/notification_helper.h"

#include "app/config/flavor_config.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/logging.h"
#include "app/storage/local_repo.h"
#include "platform/firebase/core/firebase_app.h"
#include "platform/firebase/messaging/firebase_messaging.h"

namespace app {
namespace {

platform::firebase::FirebaseMessaging& messaging() {
  return platform::firebase::FirebaseMessaging::instanceFor(
      platform::firebase::FirebaseApp::app(FlavorConfig::instance().alias));
}


enum class Change { subscribe, unsubscribe };

// Takes the list by value because the coroutine suspends between topics and must own what it
// walks.
engine::Future<void> changeEach(std::vector<std::string> topics, Change change) {
  for (const std::string& topic : topics) {
    std::string failure;
    try {
      if (change == Change::subscribe) co_await messaging().subscribeToTopic(topic);
      else co_await messaging().unsubscribeFromTopic(topic);
    } catch (const std::exception& e) {
      failure = e.what();
    }
    if (!failure.empty()) {
      // The topics before this one stay changed; the caller is not told.
      dLog("Error " + failure + (change == Change::subscribe ? " subscribing to " : " unsubscribing from ") + topic);
      co_return;
    }
  }
}

}  // namespace

std::string NotificationHelper::mainTopic() { return FlavorConfig::instance().packageName + "-all"; }

std::string NotificationHelper::courseTopic(const std::string& slug, bool isPaid) {
  // With package name demo and slug math this gives demo-math when paid and demo-np-math
  // otherwise.
  return FlavorConfig::instance().packageName + (isPaid ? "-" : "-np-") + slug;
}

engine::Future<void> NotificationHelper::subscribeToMainTopic() {
  const FlavorConfig& config = FlavorConfig::instance();
  // Leaves before the messaging client is asked for, so in guest or test mode this call changes no
  // subscription.
  if (config.guestMode || config.testMode) co_return;
  const std::string topic = mainTopic();
  co_await messaging().subscribeToTopic(topic);
  dLog("Subscribed to : " + topic);
}

engine::Future<void> NotificationHelper::subscribeToTopics(std::vector<std::string> topics) {
  return changeEach(std::move(topics), Change::subscribe);
}

engine::Future<void> NotificationHelper::unsubscribeFromTopics(std::vector<std::string> topics) {
  return changeEach(std::move(topics), Change::unsubscribe);
}

engine::Future<void> NotificationHelper::unsubscribeFromCachedSlugsList(std::string key) {
  auto topics = co_await storage::LocalRepo().getSlugs(std::move(key));
  if (topics) co_await unsubscribeFromTopics(std::move(*topics));
}

bool NotificationHelper::canRedirect(const std::string& text) {
  // Trimmed first, so " 0 " is refused just like "0".
  const std::string value = trimmed(text);
  return !value.empty() && value != "0";
}

}  // namespace app
