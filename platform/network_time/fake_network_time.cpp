/*
 * Answers each query with a finished future, counting it first so that failed queries count too.
 */
#include "platform/network_time/fake_network_time.h"

namespace platform {

engine::Future<std::int64_t> FakeNetworkTime::getOffsetMs() {
  ++queries;
  if (!offsetMs) return engine::Future<std::int64_t>::failed(std::make_exception_ptr(NetworkTimeError("no network time")));
  return engine::Future<std::int64_t>::ready(*offsetMs);
}

}  // namespace platform
