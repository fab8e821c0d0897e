/*
 * Turns an AppType into text.
 */
#include "app/config/application_types.h"

namespace app {

std::string toString(AppType type) {
  switch (type) {
    case AppType::mirelo: return "AppType.mirelo";
  }
  // Reached by a value without an enumerator: 5 gives "AppType.5".
  return "AppType." + std::to_string(static_cast<int>(type));
}

}  // namespace app
