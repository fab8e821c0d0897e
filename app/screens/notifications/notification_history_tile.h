#pragma once

#include <string>

#include "app/models/notifications/push_notification.h"
#include "engine/views/stateless_view.h"

namespace app {

// One stored notification: logo and title, the body, how long ago it came and its picture. A
// tap opens what the notification points at.
class NotificationHistoryTile final : public engine::StatelessView {
 public:
  NotificationHistoryTile(models::PushNotification notification, std::string userName)
      : notification(std::move(notification)), userName(std::move(userName)) {}
  models::PushNotification notification;
  std::string userName;  // put in place of "{name}"

  engine::ViewRef build(engine::BuildContext& context) const override;
};

// "{name}" replaced by `name` everywhere in `text`.
std::string withName(std::string text, const std::string& name);
// How long ago `receivedAt` (ms since the epoch) was, "Unknown time" when it cannot be told.
std::string receivedTimeText(std::int64_t receivedAt);

}  // namespace app
