#pragma once

#include <string>

#include "app/models/config/basic_remote_config.h"
#include "app/models/config/course_remote_config.h"
#include "app/models/config/current_affairs_remote_config.h"
#include "app/models/config/filter_key_remote_config.h"
#include "app/models/config/folder_course_remote_config.h"
#include "app/models/config/paid_course_remote_config.h"
#include "app/models/config/sections.h"
#include "app/models/config/social_remote_config.h"
#include "app/models/config/study_material_remote_config.h"
#include "app/models/config/test_pass_remote_config.h"
#include "app/models/config/test_remote_config.h"
#include "app/models/json_read.h"

namespace app {

// The remote configuration document: five flags and eleven sections that tune the screens at run
// time. It travels in two forms that differ only in the flags: the reply of `get/configuration`
// sends them as texts ("1" is on), the stored copy holds them as JSON booleans.
//
// Reading is strict in both forms and fails as a whole with models::JsonReadError (no partial
// document): a section missing or not a map, a section value that is neither text nor null, a
// course section without text under VIDEO_MARK_AS_COMPLETE, and in the stored form a flag that is
// missing or not a boolean.
struct ConfigurationModel {
  bool discountEnabled = false;
  bool userBlocked = false;
  bool redirectLivedoubtsToDoubtnut = false;  // live doubts go to the outside doubt service
  bool enableReferEarn = false;
  bool enableCheckVideoLimits = false;

  CourseRemoteConfig courseRemoteConfig;
  BasicRemoteConfig basicRemoteConfig;
  CurrentAffairsRemoteConfig currentAffairsRemoteConfig;
  TestPassRemoteConfig testPassRemoteConfig;
  FolderCourseRemoteConfig folderCourseRemoteConfig;
  FilterKeyRemoteConfig filterKeyRemoteConfig;
  TestRemoteConfig testRemoteConfig;
  Sections sections;
  PaidCourseRemoteConfig paidCourseRemoteConfig;
  SocialRemoteConfig socialRemoteConfig;
  StudyMaterialRemoteConfig studyMaterialRemoteConfig;

  // The stored form (flags as booleans).
  static ConfigurationModel fromJson(const models::Json& map);
  // The stored copy's JSON text, which must hold a map; malformed text fails the same way.
  static ConfigurationModel fromRawJson(const std::string& text);
  // The reply's `data` map. A flag is on exactly when its text form is "1": the text "1" and the
  // number 1; `true`, other texts and numbers, and a missing flag are off.
  static ConfigurationModel fromReply(const models::Json& data);

  // The stored form: the five flags, then the sections, in the document's fixed order.
  models::Json toJson() const;

  bool operator==(const ConfigurationModel&) const = default;
};

}  // namespace app
