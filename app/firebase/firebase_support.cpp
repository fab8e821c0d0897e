/*
 * Small shared services: time from the event loop's clock, keys encoded for database paths,
 * futures run with their failures logged, and the stored student or an exception.
 */
#include "app/firebase/firebase_support.h"

#include <chrono>
#include <string_view>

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

std::string segment(const std::string& key) {
  if (key.empty()) return "%";  // no encoded key is a lone "%"
  // The percent sign is itself encoded, so different keys stay different: "a/b" becomes "a%2Fb",
  // while a key already reading "a%2Fb" becomes "a%252Fb".
  static constexpr std::string_view reserved = "/.#$[]%";
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : key) {
    // A plain char may be negative for bytes above 0x7F, which would pass the < 0x20 test and
    // break the table index.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || reserved.find(c) != std::string_view::npos) {
      out += '%';
      out += hex[byte >> 4];
      out += hex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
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
