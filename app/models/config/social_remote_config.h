#pragma once

#include "app/models/config/remote_value.h"
#include "app/models/json_read.h"

namespace app {

// The `social` section of the remote configuration: contact channels of the help screen and share
// links. Values are kept as they arrived; the screen that uses one applies its own default.
struct SocialRemoteConfig {
  ConfigValue WHATSAPP_SUPPORT_IN_HELP_FRAGMENT;
  ConfigValue TELEGRAM_SUPPORT_IN_HELP_FRAGMENT;
  ConfigValue CALL_US_IN_HELP_FRAGMENT;
  ConfigValue EMAIL_IN_HF;
  ConfigValue PHONE_IN_HF;
  ConfigValue FACEBOOK_IN_HF;
  ConfigValue TWITTER_IN_HF;
  ConfigValue YOUTUBE_IN_HF;
  ConfigValue WEB_IN_HF;
  ConfigValue LINKEDIN_IN_HF;
  ConfigValue WHATSAPP_IN_HF;
  ConfigValue TELEGRAM_IN_HF;
  ConfigValue INSTAGRAM_IN_HF;
  ConfigValue COURSE_DYNAMIC_LINK_SHARING;
  ConfigValue BOOKS_DYNAMIC_LINK_SHARING;
  ConfigValue TESTS_DYNAMIC_LINK_SHARING;
  ConfigValue EBOOKS_DYNAMIC_LINK_SHARING;
  ConfigValue NON_PAID_CONTENT_SUBSCRIPTION;

  // Reads every key above (absent keys stay empty, others are dropped); throws
  // models::JsonReadError for a value that is neither text nor null.
  static SocialRemoteConfig fromJson(const models::Json& map);
  // Every key above in this order, null where there is no value.
  models::Json toJson() const;

  bool operator==(const SocialRemoteConfig&) const = default;
};

}  // namespace app
