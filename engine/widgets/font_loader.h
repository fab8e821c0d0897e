#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Fonts registered at run time from the bytes of a font file, under the family name that text
// styles use. The real window's backend installs the registration; without one (headless runs)
// a family is only recorded.
namespace FontLoader {

using Backend = std::function<bool(const std::string& family, const std::vector<std::uint8_t>& bytes)>;

// False when the backend refused the bytes (not a font file).
bool registerFont(const std::string& family, const std::vector<std::uint8_t>& bytes);
// The families registered so far, in order.
std::vector<std::string> registeredFamilies();
void setBackend(Backend backend);

}  // namespace FontLoader

}  // namespace engine
