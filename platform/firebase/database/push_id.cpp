/*
 * Encodes a time and a random tail as text, keeping the last of both behind a mutex that threads
 * share.
 */
#include "platform/firebase/database/push_id.h"

#include <mutex>
#include <random>

namespace platform::firebase {

std::string nextPushId(std::int64_t nowMs) {
  // Ascending byte order, so ids compare as text the way their digits do.
  static constexpr char kChars[] = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
  static std::mutex mutex;
  static std::int64_t lastMs = -1;
  static int lastRandom[12];
  static std::mt19937_64 random{std::random_device{}()};
  std::lock_guard lock(mutex);
  std::string id(20, '-');
  std::int64_t rest = nowMs;
  for (int i = 7; i >= 0; --i, rest /= 64) id[static_cast<std::size_t>(i)] = kChars[rest % 64];
  if (nowMs == lastMs) {
    int i = 11;
    // Carries like an odometer: a tail ending 5, 63 becomes 6, 0.
    for (; i >= 0 && lastRandom[i] == 63; --i) lastRandom[i] = 0;
    if (i >= 0) ++lastRandom[i];
  } else {
    for (int& r : lastRandom) r = static_cast<int>(random() % 64);
  }
  lastMs = nowMs;
  for (int i = 0; i < 12; ++i) id[static_cast<std::size_t>(8 + i)] = kChars[lastRandom[i]];
  return id;
}

}  // namespace platform::firebase
