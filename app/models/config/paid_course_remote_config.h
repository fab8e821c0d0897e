#pragma once

#include "app/models/config/remote_value.h"
#include "app/models/json_read.h"

namespace app {

// The `paid_course` section of the remote configuration: the tabs of a paid course, each with a
// switch, a title and a position (keys: prefix and tab word, then "_TITLE" and "_POSITION").
// Values are kept as they arrived; the screen that uses one applies its own default.
struct PaidCourseRemoteConfig {
  ConfigValue PC_LIVE_UPCOMING;
  ConfigValue PC_LIVE_UPCOMING_TITLE;
  ConfigValue PC_LIVE_UPCOMING_POSITION;
  ConfigValue PC_RECORDED;
  ConfigValue PC_RECORDED_TITLE;
  ConfigValue PC_RECORDED_POSITION;
  ConfigValue PC_RECORDED_UPCOMING;
  ConfigValue PC_RECORDED_UPCOMING_TITLE;
  ConfigValue PC_RECORDED_UPCOMING_POSITION;
  ConfigValue PC_TEST;
  ConfigValue PC_TEST_TITLE;
  ConfigValue PC_TEST_POSITION;
  ConfigValue PC_TELEGRAM;
  ConfigValue PC_TELEGRAM_TITLE;
  ConfigValue PC_TELEGRAM_POSITION;
  ConfigValue PC_ALL_DOUBTS;
  ConfigValue PC_ALL_DOUBTS_TITLE;
  ConfigValue PC_ALL_DOUBTS_POSITION;
  ConfigValue PC_MY_DOUBTS;
  ConfigValue PC_MY_DOUBTS_TITLE;
  ConfigValue PC_MY_DOUBTS_POSITION;
  ConfigValue PC_DEMO;
  ConfigValue PC_DEMO_TITLE;
  ConfigValue PC_DEMO_POSITION;
  ConfigValue PC_FEED;
  ConfigValue PC_FEED_TITLE;
  ConfigValue PC_FEED_POSITION;
  ConfigValue PC_LIVE_DOUBTS;
  ConfigValue PC_LIVE_DOUBTS_TITLE;
  ConfigValue PC_LIVE_DOUBTS_POSITION;
  ConfigValue PC_VIDEO_DOUBTS;
  ConfigValue PC_VIDEO_DOUBTS_TITLE;
  ConfigValue PC_VIDEO_DOUBTS_POSITION;
  ConfigValue PC_QUIZ;
  ConfigValue PC_QUIZ_TITLE;
  ConfigValue PC_QUIZ_POSITION;
  ConfigValue PC_ONLY_UPCOMING;
  ConfigValue PC_ONLY_UPCOMING_TITLE;
  ConfigValue PC_ONLY_UPCOMING_POSITION;
  ConfigValue PC_GROUPS;
  ConfigValue PC_GROUPS_TITLE;
  ConfigValue PC_GROUPS_POSITION;
  ConfigValue PC_DOUBT_BUDDY;
  ConfigValue PC_DOUBT_BUDDY_TITLE;
  ConfigValue PC_DOUBT_BUDDY_POSITION;

  // Reads every key above (absent keys stay empty, others are dropped); throws
  // models::JsonReadError for a value that is neither text nor null.
  static PaidCourseRemoteConfig fromJson(const models::Json& map);
  // Every key above in this order, null where there is no value.
  models::Json toJson() const;

  bool operator==(const PaidCourseRemoteConfig&) const = default;
};

}  // namespace app
