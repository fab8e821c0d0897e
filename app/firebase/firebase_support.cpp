#include "app/firebase/firebase_support.h"

#include <chrono>

#include "app/helpers/date_helpers.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/storage/local_repo.h"
#include "engine/core/event_loop.h"

namespace app::firebase_support {

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(engine::EventLoop::current().wallNow().time_since_epoch())
      .count();
}

std::string userTime(std::int64_t ms) {
  return UIHelper::getFormattedDate(std::chrono::system_clock::time_point(std::chrono::milliseconds(ms)), "hh:mm aa");
}

void runLogged(engine::Future<void> work, std::string what) {
  work.then([] {}, [what = std::move(what)](std::exception_ptr error) { dLog(what + errorText(error)); });
}

engine::Future<models::SignInData> signedInUser() {
  auto user = co_await storage::LocalRepo().getUserData();
  if (!user) throw NotSignedIn();
  co_return std::move(*user);
}

}  // namespace app::firebase_support
