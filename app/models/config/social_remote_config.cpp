/*
 * Carries the help-screen contact and link-sharing values between JSON and a record, with one
 * table driving both directions.
 */
#include "app/models/config/social_remote_config.h"

#include <array>

#include "app/models/config/section_fields.h"
#include "app/models/json.h"

namespace app {

namespace {

using Self = SocialRemoteConfig;

// A new key needs a member in the header, a row here and a higher count; a nineteenth row under a
// count of 18 does not compile.
constexpr std::array<SectionField<Self>, 18> fields{{
    SECTION_FIELD(WHATSAPP_SUPPORT_IN_HELP_FRAGMENT),
    SECTION_FIELD(TELEGRAM_SUPPORT_IN_HELP_FRAGMENT),
    SECTION_FIELD(CALL_US_IN_HELP_FRAGMENT),
    SECTION_FIELD(EMAIL_IN_HF),
    SECTION_FIELD(PHONE_IN_HF),
    SECTION_FIELD(FACEBOOK_IN_HF),
    SECTION_FIELD(TWITTER_IN_HF),
    SECTION_FIELD(YOUTUBE_IN_HF),
    SECTION_FIELD(WEB_IN_HF),
    SECTION_FIELD(LINKEDIN_IN_HF),
    SECTION_FIELD(WHATSAPP_IN_HF),
    SECTION_FIELD(TELEGRAM_IN_HF),
    SECTION_FIELD(INSTAGRAM_IN_HF),
    SECTION_FIELD(COURSE_DYNAMIC_LINK_SHARING),
    SECTION_FIELD(BOOKS_DYNAMIC_LINK_SHARING),
    SECTION_FIELD(TESTS_DYNAMIC_LINK_SHARING),
    SECTION_FIELD(EBOOKS_DYNAMIC_LINK_SHARING),
    SECTION_FIELD(NON_PAID_CONTENT_SUBSCRIPTION),
}};

}  // namespace

SocialRemoteConfig SocialRemoteConfig::fromJson(const models::Json& map) {
  SocialRemoteConfig section;
  // A bad value throws out of this call, so the caller gets no half-filled record.
  readFields(map, section, fields);
  return section;
}

models::Json SocialRemoteConfig::toJson() const {
  models::Json map = models::Json::object();
  writeFields(map, *this, fields);
  return map;
}

}  // namespace app
