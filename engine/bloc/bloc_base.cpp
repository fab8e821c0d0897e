/*
 * Keeps one process-wide error hook and passes bloc errors to it, or to reportUncaughtError while
 * none is set.
 */
#include "engine/bloc/bloc_base.h"

namespace engine {

namespace {
BlocErrorHook& hook() {
  static BlocErrorHook h;
  return h;
}
}  // namespace

void setBlocErrorHook(BlocErrorHook h) { hook() = std::move(h); }

void reportBlocError(std::exception_ptr error) {
  if (auto& h = hook())
    h(error);
  else
    reportUncaughtError(error);
}

}  // namespace engine
