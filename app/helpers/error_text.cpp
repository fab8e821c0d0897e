/*
 * Turns a caught exception into display text by rethrowing it and sorting by type.
 */
#include "app/helpers/error_text.h"

namespace app {

std::string errorText(std::exception_ptr error) {
  try {
    // Rethrowing a null pointer is undefined, so null falls through to the fixed text.
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "Some error occured";
}

}  // namespace app
