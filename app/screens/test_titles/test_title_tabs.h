#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/models/config/test_remote_config.h"
#include "app/models/tests/test_series_data.h"
#include "app/models/tests/test_title_response_model.h"

namespace app {

// The tabs a series page can have.
enum class TestTitleTabKind { testTitle, testPdf, testSubjective, telegram };

// One tab of a series page: where it goes, its caption and what it shows.
struct TabItem {
  int position = 0;
  std::string caption;
  TestTitleTabKind kind = TestTitleTabKind::testTitle;
  bool operator==(const TabItem&) const = default;
};

// The tabs of a series page in their order: one per kind of test the reply has (and Telegram
// when switched on), at the configured positions (defaults 0 to 3; equal positions keep this
// order), with the configured captions (a present but empty caption stays empty); a series
// whose paid flag reads "0" always has its tests' tab, first.
std::vector<TabItem> testTitleTabs(const models::TestTitleResponseModel& reply, const std::optional<TestRemoteConfig>& config,
                                   const models::TestSeriesData& series);

}  // namespace app
