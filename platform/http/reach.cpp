/*
 * Turns a transfer's outcome into at most one note to Connectivity.
 */
#include "platform/http/reach.h"

#include "platform/connectivity/connectivity.h"
#include "platform/http/http_response.h"

namespace platform {

void noteReach(const std::exception_ptr& error) {
  bool reached = !error;
  if (error) {
    try {
      std::rethrow_exception(error);
    } catch (const HttpError& e) {
      if (e.kind() == HttpErrorKind::BadAddress) return;
      // A Status error carries a reply, so a 404 still counts as reached.
      reached = e.kind() == HttpErrorKind::Status;
    } catch (...) {
    }
  }
  Connectivity::instance().noteRequestOutcome(reached);
}

}  // namespace platform
