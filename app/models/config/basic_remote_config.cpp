/*
 * Reads and writes the basic section by walking two field tables, with the payment gateway handled
 * by hand between them. The gateway is an enum while the table entries are ConfigValue members, so
 * it needs its own conversion. Both directions use the same tables, so a key added to one is read
 * and written alike.
 */
#include "app/models/config/basic_remote_config.h"

#include <array>

#include "app/models/config/section_fields.h"
#include "app/models/json.h"

namespace app {

namespace {

using Self = BasicRemoteConfig;

// Shared by reading and writing so that both use the same key.
constexpr std::string_view gatewayKey = "PAYMENT_GATEWAY";

// The text keys on either side of the gateway, which is written between them.
constexpr std::array<SectionField<Self>, 23> fieldsBeforeGateway{{
    SECTION_FIELD(FEATURED_FOLDER_COURSES_IN_HOME),
    SECTION_FIELD(SHOW_TESTIMONIALS),
    SECTION_FIELD(IOS_APP_ID),
    SECTION_FIELD(SET_PORTRAIT_ON_LANDSCAPE),
    SECTION_FIELD(TESTIMONIAL_DISPLAY),
    SECTION_FIELD(SHOW_SOCIALS_IN_HOME),
    SECTION_FIELD(WEBVIEW_IN_TEST_IOS),
    SECTION_FIELD(HIDE_UPDATE_PROFILE),
    SECTION_FIELD(MAIN_TILE_IN_HOME),
    SECTION_FIELD(SECONDARY_MAIN_TILE_IN_HOME),
    SECTION_FIELD(WEBSITE_DOMAIN_URL),
    SECTION_FIELD(ENABLE_DISCOUNT),
    SECTION_FIELD(PDF_IN_DOWNLOADS),
    SECTION_FIELD(RAZORPAY_KEY),
    SECTION_FIELD(PLAYER_REFERAL_CODE),
    SECTION_FIELD(DOUBT_BUDDY_URL),
    SECTION_FIELD(REMOVE_DOWNLOAD_ON_LOGOUT),
    SECTION_FIELD(HIDE_QR_PAYMENT),
    SECTION_FIELD(ENABLE_FEEDS_SHARING),
    SECTION_FIELD(CATEGORY_COURSE_ID_TO_SEARCH),
    SECTION_FIELD(OPEN_TILE_URL_IN_EXTERNAL),
    SECTION_FIELD(PDF_WATERMARK),
    SECTION_FIELD(WATER_MARK_FOR_VIDEOS),
}};

// A table of one, so that the key after the gateway goes through the same helpers as the others.
constexpr std::array<SectionField<Self>, 1> fieldsAfterGateway{{
    SECTION_FIELD(WEBVIEW_IN_COURSE_DESCRIPTION),
}};

}  // namespace

BasicRemoteConfig BasicRemoteConfig::fromJson(const models::Json& map) {
  BasicRemoteConfig section;
  readFields(map, section, fieldsBeforeGateway);
  // Read as a plain section value first, then mapped to the enum.
  section.PAYMENT_GATEWAY = paymentGatewayFromString(readSectionValue(map, gatewayKey));
  readFields(map, section, fieldsAfterGateway);
  return section;
}

models::Json BasicRemoteConfig::toJson() const {
  models::Json map = models::Json::object();
  writeFields(map, *this, fieldsBeforeGateway);
  // Writes the name of the enum value, not the text that was read. Its place between the two
  // tables sets the key order of the output.
  writeSectionValue(map, gatewayKey, paymentGatewayName(PAYMENT_GATEWAY));
  writeFields(map, *this, fieldsAfterGateway);
  return map;
}

}  // namespace app
