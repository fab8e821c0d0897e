#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/models/notifications/push_notification.h"
#include "engine/core/future.h"
#include "engine/views/stateful_view.h"

namespace app {

// The notifications the store holds, newest first, under the title "Notifications".
class NotificationHistoryScreen final : public engine::StatefulView {
 public:
  NotificationHistoryScreen();
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The stored history, oldest first. When another student has signed in since the last reading,
// the history is cleared first (and the last signed-in id forgotten).
engine::Future<std::vector<models::PushNotification>> _getNotifications();

}  // namespace app
