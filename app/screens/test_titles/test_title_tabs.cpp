/*
 * Builds the tab list of a series page from the reply, the optional remote configuration and the
 * series' paid flag. Each tab is made by one local helper that applies configured values over
 * defaults; the list is then sorted by position, and the tests' tab of an unpaid series may be
 * added last of all.
 */
#include "app/screens/test_titles/test_title_tabs.h"

#include <algorithm>
#include <charconv>

#include "app/helpers/test_series_rules.h"

namespace app {

namespace {

// The whole text must be a number: "2" gives 2, while "2a", " 2", an empty text or one too large
// for an int gives the fallback. A negative number is accepted and sorts ahead of 0.
int tabPosition(const ConfigValue& value, int fallback) {
  if (!value) return fallback;
  int number = 0;
  const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), number);
  if (value->empty() || error != std::errc() || end != value->data() + value->size()) return fallback;
  return number;
}

}  // namespace

std::vector<TabItem> testTitleTabs(const models::TestTitleResponseModel& reply, const std::optional<TestRemoteConfig>& config,
                                   const models::TestSeriesData& series) {
  const TestRemoteConfig settings = config.value_or(TestRemoteConfig{});
  auto tab = [](const ConfigValue& position, int fallbackPosition, const ConfigValue& caption, const char* fallbackCaption,
                TestTitleTabKind kind) {
    return TabItem{tabPosition(position, fallbackPosition), caption.value_or(fallbackCaption), kind};
  };
  const TabItem testTitle =
      tab(settings.TEST_TITLE_POSITION, 0, settings.TEST_TITLE_TITLE, "Test Title", TestTitleTabKind::testTitle);
  std::vector<TabItem> tabs;
  if (!reply.testTitles.empty()) tabs.push_back(testTitle);
  if (!reply.testPdf.empty())
    tabs.push_back(tab(settings.TEST_PDF_POSITION, 1, settings.TEST_PDF_TITLE, "Test Pdf", TestTitleTabKind::testPdf));
  if (!reply.testSubjective.empty())
    tabs.push_back(tab(settings.TEST_SUBJECTIVE_POSITION, 2, settings.TEST_SUBJECTIVE_TITLE, "Test Subjective",
                       TestTitleTabKind::testSubjective));
  if (settings.TELEGRAM_IN_TEST_TITLE.value_or("0") == "1")
    tabs.push_back(tab(settings.TEST_TELEGRAM_POSITION, 3, settings.TEST_TELEGRAM_TITLE, "Telegram", TestTitleTabKind::telegram));
  // The sort has to be stable so that tabs with equal positions keep the order in which they were
  // pushed.
  std::stable_sort(tabs.begin(), tabs.end(), [](const TabItem& a, const TabItem& b) { return a.position < b.position; });
  // Inserted after the sort, so this tab leads whatever its configured position; the emptiness
  // check keeps it from joining the one pushed above.
  if (test_series::text(series.isPaid) == "0" && reply.testTitles.empty()) tabs.insert(tabs.begin(), testTitle);
  return tabs;
}

}  // namespace app
