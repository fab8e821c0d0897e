/*
 * Takes a student from a tapped test to the page where it is taken. startTest asks for the
 * password if there is one, then awaits the checks in refusal, and then opens either the web page
 * or TestTerms. The first check that fails ends the start with its message, so the order of the
 * checks decides which message is seen. After each wait the context is tested with mounted()
 * before it is used again, because the screen may have gone in the meantime. The web address is
 * built from the stored student and configuration.
 */
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/api/network_helper.h"
#include "app/config/flavor_config.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/error_text.h"
#include "app/helpers/page_route.h"
#include "app/helpers/test_helper.h"
#include "app/helpers/test_series_rules.h"
#include "app/helpers/test_start_texts.h"
#include "app/helpers/test_ui_type.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/test_terms/test_terms.h"
#include "app/screens/test_titles/test_title_by_id_screen.h"
#include "app/storage/local_repo.h"
#include "app/ui/test_start/test_password_dialog.h"
#include "app/ui/web/my_web_view.h"
#include "engine/nav/modal_routes.h"
#include "platform/http/url.h"
#include "platform/network_time/network_time.h"

namespace app {

namespace {

using engine::BuildContext;
using engine::Future;
using test_series::text;
namespace texts = test_start_texts;

// The device clock may differ from network time by this much either way.
constexpr std::int64_t kClockToleranceMs = 5000;

// Cuts to whole milliseconds, rounding down, so that times which differ by less than that compare
// as equal.
std::int64_t wholeMillis(std::chrono::system_clock::time_point time) {
  return std::chrono::floor<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// The message that ends the start, or "" to go on. Each check awaits the one before.
Future<std::string> refusal(models::TestTitleData test) {
  if (text(test.attemptEnabled) == "0") co_return texts::notStarted;
  // Taken before the network is asked, so the waiting does not move the moment that is judged
  // against the window.
  const auto now = engine::EventLoop::current().wallNow();
  std::int64_t offset = 0;
  try {
    offset = co_await platform::networkTimeOffsetMs();
  } catch (...) {
    co_return texts::clockUnchecked;
  }
  // Both directions count alike: an offset of -6000 is refused just as 6000 is, while exactly 5000
  // passes.
  if (std::llabs(offset) > kClockToleranceMs) co_return texts::clockOff;
  // The window is judged by the device's own time, which is why the clock check has to come first.
  if (std::string window = TestHelper::timeWindowMessage(test, now); !window.empty()) co_return window;
  const std::string userId = co_await storage::LocalRepo().getUserId();
  models::Json queries{{"test_id", text(test.id)}, {"user_id", userId}};
  bool attemptsLeft = false;
  try {
    attemptsLeft = co_await NetworkHelper().checkTestAttempts(std::move(queries));
  } catch (...) {
    co_return texts::attemptsUnchecked;
  }
  // A failed request has already ended with its own message, so this one is given only when the
  // answer was no.
  if (!attemptsLeft) co_return texts::noAttemptsLeft;
  if (isBlank(text(test.testQuestionsUrl))) co_return texts::notPublished;
  co_return "";
}

}  // namespace

Future<void> TestHelper::startTest(BuildContext& context, std::string subjectId, models::TestTitleData test) {
  // An absent password reads as "" and a blank one counts as none; both skip the dialog.
  if (const std::string password = text(test.password); !isBlank(password)) {
    const bool entered = co_await showPasswordDialog(context, password);
    if (!entered) co_return;
  }
  // The test is passed by value, so the coroutine holds its own copy while it waits.
  const std::string message = co_await refusal(test);
  if (!context.mounted()) co_return;
  if (!message.empty()) {
    UIHelper::showMessage(context, message);
    co_return;
  }
  // An absent style is the app's own page, as everywhere else.
  if (TestUIType::fromValue(models::asText(test.uiType.json())).value == TestUIType::webview) {
    // Gives no address when the student or the configuration is not stored; the start then goes on
    // to TestTerms below.
    auto url = co_await generateUrlForWebview(test, false);
    if (!context.mounted()) co_return;
    if (url && !url->empty()) {
      moveTo(context, std::make_shared<MyWebView>(*url, MyWebViewOptions{.showAppBar = true, .horizontalPadding = 0}));
      co_return;
    }
  }
  moveTo(context, std::make_shared<TestTerms>(std::move(test), std::move(subjectId)));
}

Future<bool> TestHelper::showPasswordDialog(BuildContext& context, std::string enciphered) {
  engine::ShowDialogOptions options{.builder = [enciphered](BuildContext&) -> engine::ViewRef {
                                      return std::make_shared<TestPasswordDialog>(enciphered);
                                    },
                                    .barrierDismissible = true};
  // A dialog closed without an answer counts as false, and startTest then ends without a message.
  auto answer = co_await engine::showDialog<bool>(context, std::move(options));
  co_return answer.value_or(false);
}

Future<std::optional<std::string>> TestHelper::generateUrlForWebview(models::TestTitleData test, bool forResult) {
  storage::LocalRepo repo;
  const auto student = co_await repo.getUserData();
  const auto configuration = co_await repo.getConfiguration();
  if (!student || !configuration) co_return std::nullopt;
  // A configured domain that is absent or blank gives way to the one built into the flavor.
  std::string base = configuration->basicRemoteConfig.WEBSITE_DOMAIN_URL.value_or("");
  if (isBlank(base)) base = FlavorConfig::instance().websiteDomainUrl;
  // Every value is encoded, so that none can end its own value and add another (the token
  // travels in this address).
  const platform::QueryPairs query{{"testSeriesId", text(test.testSeriesId)},
                                   {"testId", text(test.id)},
                                   {"uiType", text(test.uiType)},
                                   {"userId", student->userid},
                                   {"token", student->token},
                                   {"baseUrl", FlavorConfig::instance().baseUrl}};
  // No slash is put between the two, so the base has to end with its own.
  co_return base + (forResult ? "test-results" : "test-attempt") + "?" + platform::buildQuery(query);
}

Future<void> TestHelper::openTest(BuildContext& context, bool isPurchased, std::string testId, std::string thumbnail) {
  const std::string userId = co_await storage::LocalRepo().getUserId();
  if (!context.mounted()) co_return;
  moveTo(context, std::make_shared<TestTitleByIdScreen>(std::move(testId), userId, std::move(thumbnail), isPurchased));
}

bool TestHelper::isTestSeriesPurchased(const models::TestSeriesData& series) {
  // A series counts as bought unless it has an offer price above 0 and its paid flag is not "1". A
  // price of 0, or one that does not read as a whole number, therefore opens it to everyone.
  return !(test_series::wholeNumberOf(series.offerPrice) > 0 && text(series.isPaid) != "1");
}

std::string TestHelper::timeWindowMessage(const models::TestTitleData& test, std::chrono::system_clock::time_point now) {
  const std::int64_t at = wholeMillis(now), start = wholeMillis(test.dateTime), end = wholeMillis(test.enddatetime);
  // Both ends belong to the window. Equal times mean no window at all, and an end before the start
  // means no end: with start 1000 and end 0, the time 1500 is open and 500 has not started.
  const bool open = (start <= at && at <= end) || start == end || (at >= start && end < start);
  if (open) return "";
  if (start > at) return texts::notStarted;
  if (end < at && end >= start) return texts::ended;
  return "";
}

}  // namespace app
