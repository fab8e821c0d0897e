#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A text that does not have the form its reader expects (a date, a number, an address).
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform
