#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/models/json_read.h"
#include "app/models/notifications/notification_type.h"

namespace app::models {

// A notification as the history keeps it.
struct PushNotification {
  std::optional<std::string> body;  // may be HTML and hold "{name}"
  std::optional<std::string> notificationTitle;
  NotificationType itemtype = NotificationType::course;
  std::optional<std::string> url;
  std::optional<std::string> itemId;
  std::optional<std::string> notificationId;
  std::optional<std::string> image;
  std::optional<std::string> dismissAfter;
  std::optional<std::string> ongoing;
  std::optional<std::string> showBuy;
  std::optional<std::int64_t> receivedAt;  // ms since the epoch, set when stored
  std::optional<std::string> roomId;
  std::optional<std::string> courseId;
  std::optional<std::string> isFolderWise;
  JsonValue enableClickTracking;

  // Throws JsonReadError: `itemtype` must be text, the other text keys text or null,
  // `receivedAt` a whole number or null.
  static PushNotification fromMap(const Json& map);
  // Decodes JSON text, then fromMap; malformed text throws JsonReadError too.
  static PushNotification fromJson(std::string_view text);
  Json toMap() const;
  std::string toJson() const;
  std::string toString() const;

  // The history keeps one entry per sender id, title and body.
  bool sameNotificationAs(const PushNotification& other) const;

  bool operator==(const PushNotification&) const = default;
};

}  // namespace app::models
