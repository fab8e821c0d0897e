#pragma once

#include "app/models/config/remote_value.h"
#include "app/models/json_read.h"
#include "app/models/payments/payment_gateway.h"

namespace app {

// The `basic` section of the remote configuration: home, dashboard, download, payment and web
// switches. Values are kept as they arrived, except the gateway, which is read by name; the screen
// that uses a value applies its own default.
struct BasicRemoteConfig {
  ConfigValue FEATURED_FOLDER_COURSES_IN_HOME;
  ConfigValue SHOW_TESTIMONIALS;
  ConfigValue IOS_APP_ID;
  ConfigValue SET_PORTRAIT_ON_LANDSCAPE;
  ConfigValue TESTIMONIAL_DISPLAY;
  ConfigValue SHOW_SOCIALS_IN_HOME;
  ConfigValue WEBVIEW_IN_TEST_IOS;
  ConfigValue HIDE_UPDATE_PROFILE;
  ConfigValue MAIN_TILE_IN_HOME;
  ConfigValue SECONDARY_MAIN_TILE_IN_HOME;
  ConfigValue WEBSITE_DOMAIN_URL;
  ConfigValue ENABLE_DISCOUNT;
  ConfigValue PDF_IN_DOWNLOADS;
  ConfigValue RAZORPAY_KEY;
  ConfigValue PLAYER_REFERAL_CODE;
  ConfigValue DOUBT_BUDDY_URL;
  ConfigValue REMOVE_DOWNLOAD_ON_LOGOUT;
  ConfigValue HIDE_QR_PAYMENT;
  ConfigValue ENABLE_FEEDS_SHARING;
  ConfigValue CATEGORY_COURSE_ID_TO_SEARCH;
  ConfigValue OPEN_TILE_URL_IN_EXTERNAL;
  ConfigValue PDF_WATERMARK;
  ConfigValue WATER_MARK_FOR_VIDEOS;
  PaymentGateway PAYMENT_GATEWAY = PaymentGateway::razorpay;
  ConfigValue WEBVIEW_IN_COURSE_DESCRIPTION;

  // Reads every key above (absent keys stay empty, others are dropped); throws
  // models::JsonReadError for a value that is neither text nor null.
  static BasicRemoteConfig fromJson(const models::Json& map);
  // Every key above in this order, null where there is no value; the gateway by its name.
  models::Json toJson() const;

  bool operator==(const BasicRemoteConfig&) const = default;
};

}  // namespace app
