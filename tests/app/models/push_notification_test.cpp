/*
 * Checks how a push notification is read from JSON text and written back. The first test carries
 * one message through fromJson, toMap, toJson and a second read; the second feeds unknown codes
 * and badly formed texts. Reading an unknown code is tolerated, while a wrong kind of value raises
 * JsonReadError.
 */
#include "app/models/notifications/push_notification.h"

#include <gtest/gtest.h>

#include "app/models/json.h"

namespace {

using namespace app::models;

TEST(PushNotification, WritesAllFifteenKeysInOrderWithTypeCodes) {
  auto n = PushNotification::fromJson(R"({"body": "Hi {name}", "itemtype": "27", "itemId": "5",
      "receivedAt": 1700000000000, "enable_click_tracking": {"x": [1]}})");
  // Code "27" is read as liveClassById, whose own code is "28", so the written code differs from
  // the one that came in.
  EXPECT_EQ(n.itemtype, NotificationType::liveClassById);
  auto map = n.toMap();
  std::vector<std::string> keys;
  for (const auto& [key, value] : map.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"body", "notification_title", "itemtype", "url", "itemId",
                                            "notificationId", "image", "dismissAfter", "ongoing", "showBuy",
                                            "receivedAt", "roomId", "courseId", "is_folder_wise",
                                            "enable_click_tracking"}));
  EXPECT_EQ(map["itemtype"], "28") << "the retired code is written back as the current one";
  EXPECT_TRUE(map["url"].is_null());
  EXPECT_EQ(PushNotification::fromJson(n.toJson()), n);
  EXPECT_EQ(n.toString(), "body: Hi {name} \n title: null \n type: NotificationType.liveClassById \n url: null \n");
}

TEST(PushNotification, UnknownCodesAreCoursesAndWrongTypesAreRefused) {
  EXPECT_EQ(PushNotification::fromJson(R"({"itemtype": "99"})").itemtype, NotificationType::course);
  // The texts fail in turn for a missing itemtype, a numeric itemtype, a numeric body, a
  // receivedAt sent as text, and text that is not JSON.
  for (const char* text : {R"({"body": "x"})", R"({"itemtype": 1})", R"({"itemtype": "1", "body": 5})",
                           R"({"itemtype": "1", "receivedAt": "5"})", "not json"})
    EXPECT_THROW(PushNotification::fromJson(text), JsonReadError) << text;
}

}  // namespace
