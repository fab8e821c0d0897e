#pragma once

#include <exception>
#include <string>

namespace app {

// The text a bloc shows for a failure: the API exceptions' own text form, any other exception's
// message, and "Some error occured" for anything else.
std::string errorText(std::exception_ptr error);

}  // namespace app
