#pragma once

#include <string>

namespace devserver {

// Text put into an HTML page or attribute: the markup characters escaped.
std::string htmlEscaped(const std::string& text);

}  // namespace devserver
