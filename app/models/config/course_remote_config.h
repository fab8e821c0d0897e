#pragma once

#include "app/models/config/remote_value.h"
#include "app/models/json_read.h"

namespace app {

// The `course` section of the remote configuration: switches and titles of course screens and the
// players. Values are kept as they arrived; the screen that uses one applies its own default.
struct CourseRemoteConfig {
  ConfigValue PDF_OPEN_DIRECTLY_ON_WEB;
  ConfigValue PDF_OPEN_DIRECTLY_ON_WEB_IOS;
  ConfigValue CONTENT_SEARCH_IN_FOLDER_COURSES;
  ConfigValue EXPIRY_DATE_ENABLED;
  ConfigValue LIVE_TAB_NAME;
  ConfigValue TEST_TAB_NAME;
  ConfigValue RECORDED_TAB_NAME;
  ConfigValue DYNAMIC_COURSES;
  ConfigValue TELEGRAM_TAB;
  ConfigValue VOD_COURSES;
  ConfigValue VOD_TITLE;
  ConfigValue SEARCH_IN_FOLDER_COURSES;
  ConfigValue HIDE_COUNT_IN_FOLDER_COURSES;
  ConfigValue CHAT_IN_FOLDER_COURSES;
  ConfigValue ENABLE_AADHAR;
  ConfigValue HIDE_FOLDER_COURSE_TITLE;
  ConfigValue LIVE_TAB_ENABLED;
  ConfigValue TELEGRAM_TAB_IN_FOLDER_COURSE;
  ConfigValue ALL_DOUBTS_IN_FOLDER_COURSE;
  ConfigValue MY_DOUBTS_IN_FOLDER_COURSE;
  ConfigValue VOD_TITLE_IN_FOLDER;
  ConfigValue VOD_COURSES_IN_FOLDER;
  ConfigValue LIVE_REWIND_IOS;
  ConfigValue OPEN_PDF_BELOW_VIDEO;
  ConfigValue VIDEO_TIMESTAMP;
  ConfigValue REMOVE_VIDEO_DOWNLOAD;
  ConfigValue REMOVE_PDF_DOWNLOAD;
  ConfigValue VIDEO_MARK_AS_COMPLETE;  // required: reading fails unless it holds text
  ConfigValue SHOW_CHAT_IN_RECORDED_VIDEOS;
  ConfigValue HIDE_PREVIOUS_LIVE;
  ConfigValue SHOW_QUALITY_DROPDOWN_IN_PLAYER;
  ConfigValue SHOW_DATE_TIME_IN_PAID_COURSE_RECORD_ADAPTER;
  ConfigValue DOUBT_BUDDY_IN_FOLDER_COURSE;
  ConfigValue EXTERNAL_ZOOM_MEETING_ENABLED;
  ConfigValue USE_SECONDARY_PDF_VIEWER_IOS;
  ConfigValue ENABLE_COURSE_VALIDITY;
  ConfigValue COURSE_CONTENT_LINK_EXTERNAL;

  // Reads every key above (absent keys stay empty, others are dropped); throws
  // models::JsonReadError for a value that is neither text nor null, and when
  // VIDEO_MARK_AS_COMPLETE is not text.
  static CourseRemoteConfig fromJson(const models::Json& map);
  // Every key above in this order, null where there is no value.
  models::Json toJson() const;

  bool operator==(const CourseRemoteConfig&) const = default;
};

}  // namespace app
