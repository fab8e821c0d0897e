/*
 * Writes the end of an attempt as the request's JSON, with the seconds and the score as text.
 */
#include "app/models/tests/end_test_attempt_request_resource.h"

#include "app/models/json.h"
#include "platform/text/number_text.h"

namespace app::models {

Json EndTestAttemptRequestResource::toJson() const {
  return Json{{"id", id},
              {"answer", answer},
              {"time_remaining", std::to_string(timeRemaining)},
              {"marks", platform::doubleToString(marks)}};
}

}  // namespace app::models
