#include "platform/http/easy_handles.h"

#include <mutex>
#include <vector>

namespace platform::easy_handles {

namespace {

// As many as may move at once to one host, so that a stream of requests makes none. A kept handle
// holds some 9 KB.
constexpr std::size_t kKept = 64;

struct Kept {
  std::mutex mutex;
  std::vector<CURL*> handles;  // guarded by mutex
};

// Never destroyed: transfers give their handles back until the very end of the process.
Kept& kept() {
  static auto* const instance = new Kept;
  return *instance;
}

}  // namespace

CURL* take() {
  auto& pool = kept();
  {
    std::lock_guard lock(pool.mutex);
    if (!pool.handles.empty()) {
      CURL* easy = pool.handles.back();
      pool.handles.pop_back();
      return easy;
    }
  }
  return lazy_curl::curl_easy_init();
}

void give(CURL* easy) {
  if (!easy) return;
  // Reset here, on the thread that is done with it, rather than on the next caller's.
  lazy_curl::curl_easy_reset(easy);
  auto& pool = kept();
  {
    std::lock_guard lock(pool.mutex);
    if (pool.handles.size() < kKept) {
      pool.handles.push_back(easy);
      return;
    }
  }
  lazy_curl::curl_easy_cleanup(easy);
}

}  // namespace platform::easy_handles
