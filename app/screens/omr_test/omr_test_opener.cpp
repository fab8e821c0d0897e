/*
 * Decides where a test leads from its stored sheet: a completed one to the result, an unfinished
 * one back to the terms with its answers, and none to a fresh attempt. Fresh attempts and
 * reattempts share one coroutine, which makes the sheet, asks the back-end whether another try is
 * allowed and only then opens the terms. Problems in that check are reported through a message
 * sink taken from the context before the first wait.
 */
#include "app/screens/omr_test/omr_test_opener.h"

#include "app/api/network_helper.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/json.h"
#include "app/screens/omr_test/omr_result_screen.h"
#include "app/screens/omr_test/omr_test_terms.h"
#include "app/storage/local_repo.h"
#include "engine/nav/navigator.h"

namespace app {

using engine::Future;

namespace {

// Exactly "1" means completed; no stored sheet counts as not completed.
bool completed(const std::optional<models::TestOmrModel>& stored) { return stored && stored->completed == "1"; }

std::string textOf(const models::JsonValue& value) { return models::asText(value.json()).value_or(""); }

// The sheet is moved into a new shared model, so later changes to it do not reach the caller's
// stored copy.
void openTerms(engine::NavigatorState& navigator, const models::TestPDFData& test, bool resume, bool reattempt,
               models::TestOmrModel sheet) {
  auto terms = std::make_shared<OMRTestTerms>(resume, reattempt, textOf(test.termsUrl), textOf(test.solutionUrl),
                                              std::make_shared<models::TestOmrModel>(std::move(sheet)));
  navigator.push(pageRoute(std::move(terms))).ignore();
}

// A new attempt, once the back-end allows one more.
Future<void> openFresh(engine::NavigatorState* navigator, UIHelper::MessageSink showMessage, models::TestPDFData test, bool reattempt) {
  // Made before the request, so a record that cannot be read costs no call to the back-end.
  std::optional<models::TestOmrModel> fresh;
  try {
    fresh = models::TestOmrModel::fromPdfData(test);
  } catch (const models::JsonReadError& e) {
    // A test record the sheet cannot be made from does not open.
    dLog(std::string("OMR test cannot open: ") + e.what());
    co_return;
  }
  bool allowed = false;
  // Keeps a failed check apart from a refusal: both leave `allowed` false, but the first shows its
  // own error text.
  std::exception_ptr failure;
  try {
    // Inside the try as well, so failing to read the user id is reported like a failed request.
    const std::string userId = co_await storage::LocalRepo().getUserId();
    models::Json query{{"test_id", fresh->id}, {"user_id", userId}};
    allowed = co_await NetworkHelper().checkOMRTestAttempts(std::move(query));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // The sink may be empty and is tested before each use.
    if (showMessage) showMessage(errorText(failure));
    co_return;
  }
  if (!allowed) {
    if (showMessage) showMessage("You've reached the limit for the maximum no. of attempts for this test.");
    co_return;
  }
  // Reached after two waits, so the navigator behind the pointer must still exist by then.
  openTerms(*navigator, test, false, reattempt, std::move(*fresh));
}

}  // namespace

std::string OmrTestOpener::mainLabel(const std::optional<models::TestOmrModel>& stored) {
  if (!stored) return "Attempt";
  return completed(stored) ? "View Result" : "Resume Test ";
}

// An unfinished sheet can be resumed but not restarted from here.
bool OmrTestOpener::offersReattempt(const std::optional<models::TestOmrModel>& stored) { return completed(stored); }

void OmrTestOpener::openMain(engine::BuildContext& context, const models::TestPDFData& test,
                             const std::optional<models::TestOmrModel>& stored) {
  auto& navigator = engine::Navigator::of(context);
  if (completed(stored)) {
    navigator.push(pageRoute(std::make_shared<OmrResultScreen>(*stored))).ignore();
  } else if (stored) {
    openTerms(navigator, test, true, false, *stored);
  } else {
    // Detached, so this returns at once and the terms open later, if the check passes.
    openFresh(&navigator, UIHelper::messageSinkFor(context), test, false).detach();
  }
}

// Takes the same limit check as a first attempt and starts from a blank sheet made from the test
// record.
void OmrTestOpener::reattempt(engine::BuildContext& context, const models::TestPDFData& test) {
  openFresh(&engine::Navigator::of(context), UIHelper::messageSinkFor(context), test, true).detach();
}

// A failed read is logged and gives an empty list, so callers cannot tell it from having no
// sheets. Exceptions not derived from std::exception still get through.
Future<std::vector<models::TestOmrModel>> storedOmrSheets() {
  try {
    co_return co_await storage::LocalRepo::getTestOMRModelsList();
  } catch (const std::exception& e) {
    dLog(std::string("The stored OMR sheets cannot be read: ") + e.what());
  }
  co_return std::vector<models::TestOmrModel>{};
}

}  // namespace app
