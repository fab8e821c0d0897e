/*
 * Reads a push notification from a JSON map or text, writes it back, and decides when two
 * notifications count as the same. JSON text is decoded and then takes the same path as a map, so
 * both entries apply the same checks. Absent optional values are written as null, which keeps the
 * set of keys fixed.
 */
#include "app/models/notifications/push_notification.h"

#include "app/models/json.h"

namespace app::models {

PushNotification PushNotification::fromMap(const Json& map) {
  requireMap(map, "PushNotification");
  PushNotification n;
  n.body = requireTextOrNull(map, "body");
  n.notificationTitle = requireTextOrNull(map, "notification_title");
  // The one text that may not be null. An unknown code is no error, however: it becomes course and
  // is later written as "1".
  n.itemtype = notificationTypeFromCode(requireText(map, "itemtype"));
  n.url = requireTextOrNull(map, "url");
  n.itemId = requireTextOrNull(map, "itemId");
  n.notificationId = requireTextOrNull(map, "notificationId");
  n.image = requireTextOrNull(map, "image");
  n.dismissAfter = requireTextOrNull(map, "dismissAfter");
  n.ongoing = requireTextOrNull(map, "ongoing");
  n.showBuy = requireTextOrNull(map, "showBuy");
  n.receivedAt = requireIntOrNull(map, "receivedAt");
  n.roomId = requireTextOrNull(map, "roomId");
  n.courseId = requireTextOrNull(map, "courseId");
  n.isFolderWise = requireTextOrNull(map, "is_folder_wise");
  n.enableClickTracking = readAny(map, "enable_click_tracking");
  return n;
}

PushNotification PushNotification::fromJson(std::string_view text) {
  auto map = decodeJson(text);
  // Failed decoding is turned into the exception type fromMap throws, so a caller needs one
  // handler for bad text and bad fields.
  if (!map) throw JsonReadError("PushNotification: not JSON text");
  return fromMap(*map);
}

Json PushNotification::toMap() const {
  Json map = Json::object();
  map["body"] = orNull(body);
  map["notification_title"] = orNull(notificationTitle);
  map["itemtype"] = codeOf(itemtype);
  map["url"] = orNull(url);
  map["itemId"] = orNull(itemId);
  map["notificationId"] = orNull(notificationId);
  map["image"] = orNull(image);
  map["dismissAfter"] = orNull(dismissAfter);
  map["ongoing"] = orNull(ongoing);
  map["showBuy"] = orNull(showBuy);
  map["receivedAt"] = orNull(receivedAt);
  map["roomId"] = orNull(roomId);
  map["courseId"] = orNull(courseId);
  map["is_folder_wise"] = orNull(isFolderWise);
  map["enable_click_tracking"] = enableClickTracking.json();
  return map;
}

std::string PushNotification::toJson() const { return encodeJson(toMap()); }

// The models:: prefix is needed below, as the member toString would otherwise hide the namespace
// function.
std::string PushNotification::toString() const {
  auto text = [](const std::optional<std::string>& value) { return value ? *value : std::string("null"); };
  return "body: " + text(body) + " \n title: " + text(notificationTitle) + " \n type: " + models::toString(itemtype) +
         " \n url: " + text(url) + " \n";
}

// Optionals without a value compare equal, so two notifications that both lack an id match when
// title and body agree. Differences in url, itemtype or receivedAt do not count, unlike in
// operator==.
bool PushNotification::sameNotificationAs(const PushNotification& other) const {
  return notificationId == other.notificationId && notificationTitle == other.notificationTitle && body == other.body;
}

}  // namespace app::models
