#pragma once

#include "app/models/config/remote_value.h"
#include "app/models/json_read.h"

namespace app {

// The `folder_course` section of the remote configuration: the tabs of a folder course, each with
// a switch, a title and a position (keys: prefix and tab word, then "_TITLE" and "_POSITION").
// Values are kept as they arrived; the screen that uses one applies its own default.
struct FolderCourseRemoteConfig {
  ConfigValue FC_LIVE_UPCOMING;
  ConfigValue FC_LIVE_UPCOMING_TITLE;
  ConfigValue FC_LIVE_UPCOMING_POSITION;
  ConfigValue FC_RECORDED;
  ConfigValue FC_RECORDED_TITLE;
  ConfigValue FC_RECORDED_POSITION;
  ConfigValue FC_RECORDED_UPCOMING;
  ConfigValue FC_RECORDED_UPCOMING_TITLE;
  ConfigValue FC_RECORDED_UPCOMING_POSITION;
  ConfigValue FC_TEST;
  ConfigValue FC_TEST_TITLE;
  ConfigValue FC_TEST_POSITION;
  ConfigValue FC_TELEGRAM;
  ConfigValue FC_TELEGRAM_TITLE;
  ConfigValue FC_TELEGRAM_POSITION;
  ConfigValue FC_ALL_DOUBTS;
  ConfigValue FC_ALL_DOUBTS_TITLE;
  ConfigValue FC_ALL_DOUBTS_POSITION;
  ConfigValue FC_MY_DOUBTS;
  ConfigValue FC_MY_DOUBTS_TITLE;
  ConfigValue FC_MY_DOUBTS_POSITION;
  ConfigValue FC_DEMO;
  ConfigValue FC_DEMO_TITLE;
  ConfigValue FC_DEMO_POSITION;
  ConfigValue FC_WEB;
  ConfigValue FC_WEB_TITLE;
  ConfigValue FC_WEB_POSITION;
  ConfigValue FC_FEED;
  ConfigValue FC_FEED_TITLE;
  ConfigValue FC_FEED_POSITION;
  ConfigValue FC_LIVE_DOUBTS;
  ConfigValue FC_LIVE_DOUBTS_TITLE;
  ConfigValue FC_LIVE_DOUBTS_POSITION;
  ConfigValue FC_VIDEO_DOUBTS;
  ConfigValue FC_VIDEO_DOUBTS_TITLE;
  ConfigValue FC_VIDEO_DOUBTS_POSITION;
  ConfigValue FC_QUIZ;
  ConfigValue FC_QUIZ_TITLE;
  ConfigValue FC_QUIZ_POSITION;
  ConfigValue FC_ONLY_UPCOMING;
  ConfigValue FC_ONLY_UPCOMING_TITLE;
  ConfigValue FC_ONLY_UPCOMING_POSITION;
  ConfigValue FC_GROUPS;
  ConfigValue FC_GROUPS_TITLE;
  ConfigValue FC_GROUPS_POSITION;

  // Reads every key above (absent keys stay empty, others are dropped); throws
  // models::JsonReadError for a value that is neither text nor null.
  static FolderCourseRemoteConfig fromJson(const models::Json& map);
  // Every key above in this order, null where there is no value.
  models::Json toJson() const;

  bool operator==(const FolderCourseRemoteConfig&) const = default;
};

}  // namespace app
