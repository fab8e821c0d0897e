/*
 * Names a request kind for text output; a value outside the enumerators falls past the switch to
 * "RequestType.?".
 */
#include "app/api/request_type.h"

namespace app {

std::string toString(RequestType type) {
  // Without a default case, compilers can warn when a new kind has no name here.
  switch (type) {
    case RequestType::GET: return "RequestType.GET";
    case RequestType::GET_RAW: return "RequestType.GET_RAW";
    case RequestType::POST: return "RequestType.POST";
    case RequestType::POST_RAW: return "RequestType.POST_RAW";
    case RequestType::PUT: return "RequestType.PUT";
  }
  return "RequestType.?";
}

}  // namespace app
