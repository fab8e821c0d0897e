#pragma once

#include "app/models/config/remote_value.h"
#include "app/models/json_read.h"

namespace app {

// The `test` section of the remote configuration: switches, tab titles and tab positions of the
// test screens. Values are kept as they arrived; the screen that uses one applies its own default.
struct TestRemoteConfig {
  ConfigValue TOP_SCORERS_ENABLED;
  ConfigValue PREVIOUS_YEAR_IN_TEST_SERIES;
  ConfigValue SHOW_TEST_RESULT_SHARE;
  ConfigValue ENABLE_MY_TEST_SERIES;
  ConfigValue APP_DETAILS_IN_RESULT;
  ConfigValue PHOTO_IN_TOP_SCORERS;
  ConfigValue TEST_TERMS_DIALOG;
  ConfigValue TEST_READ_MORE_QUESTION;
  ConfigValue TELEGRAM_IN_TEST_SERIES;
  ConfigValue TELEGRAM_IN_TEST_TITLE;
  ConfigValue COMBINED_IN_RESULT;
  ConfigValue GENERATE_SECTION_RESULT;
  ConfigValue PREVIOUS_YEAR_TAB_TITLE;
  ConfigValue MATHS_VIEW_ENABLED;
  ConfigValue WEBVIEW_WIDE_VIEWPORT;
  ConfigValue SHOW_REPORT_IN_FULL_SOLUTION;
  ConfigValue APLHABETIC_TEST_OPTIONS;
  ConfigValue HIDE_TEST_DURATION;
  ConfigValue HIDE_TEST_BUTTONS_ON_LOCK;
  ConfigValue TEST_SERIES_VIEW_DEMO;
  ConfigValue SHOW_EXTRA_SUMMARY;
  ConfigValue SHOW_TEST_LANGUAGE_SELECTOR;
  ConfigValue SHOW_SUBMIT_IN_BOTTOM;
  ConfigValue TEST_TITLE_POSITION;
  ConfigValue TEST_PDF_POSITION;
  ConfigValue TEST_SUBJECTIVE_POSITION;
  ConfigValue TEST_TELEGRAM_POSITION;
  ConfigValue TEST_TITLE_TITLE;
  ConfigValue TEST_PDF_TITLE;
  ConfigValue TEST_SUBJECTIVE_TITLE;
  ConfigValue TEST_TELEGRAM_TITLE;
  ConfigValue SHOW_UNCATEGORIZED_SUBJECT;
  ConfigValue HIDE_TEST_SUBJECTIVE_RESULT_DATE;
  ConfigValue SHOW_TEST_EXIT_POPUP;
  ConfigValue ENABLE_NEW_UI_TOP_SCORER;
  ConfigValue TEST_RESULT_NEW_UPDATED_UI;
  ConfigValue ENABLE_TEST_BOOKMARK;

  // Reads every key above (absent keys stay empty, others are dropped); throws
  // models::JsonReadError for a value that is neither text nor null.
  static TestRemoteConfig fromJson(const models::Json& map);
  // Every key above in this order, null where there is no value.
  models::Json toJson() const;

  bool operator==(const TestRemoteConfig&) const = default;
};

}  // namespace app
