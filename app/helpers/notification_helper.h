#pragma once

#include <string>
#include <vector>

#include "app/models/notifications/push_notification.h"
#include "engine/core/future.h"
#include "engine/views/view.h"

namespace app {

// Push topics: the names the app builds and the subscriptions it changes. Topic operations use
// the messaging client of the edition's Firebase app (named by the flavor's alias).
class NotificationHelper {
 public:
  // packageName + "-all".
  static std::string mainTopic();
  // packageName + "-" + slug for a paid (bought) item, packageName + "-np-" + slug otherwise.
  static std::string courseTopic(const std::string& slug, bool isPaid);
  // The paid flag as items carry it: "1" is paid.
  static std::string courseTopic(const std::string& slug, const std::string& isPaid) {
    return courseTopic(slug, isPaid == "1");
  }

  // Not in guest or test mode; a failure reaches the caller.
  static engine::Future<void> subscribeToMainTopic();
  // In list order; the first failure stops the loop and is logged, not thrown.
  static engine::Future<void> subscribeToTopics(std::vector<std::string> topics);
  static engine::Future<void> unsubscribeFromTopics(std::vector<std::string> topics);
  // Leaves every topic of the stored list under `key`, if there is one.
  static engine::Future<void> unsubscribeFromCachedSlugsList(std::string key);

  // Not empty after trimming and not "0".
  static bool canRedirect(const std::string& text);

  // The screen a tapped notification opens, or null: the signed-out opening screen when no
  // student is signed in, else by the notification's kind.
  static engine::Future<engine::ViewRef> onNotificationTapped(models::PushNotification notification);
  // The same for a known sign-in state (`signedIn`: a stored user id).
  static engine::ViewRef screenFor(const models::PushNotification& notification, bool signedIn);
};

}  // namespace app
