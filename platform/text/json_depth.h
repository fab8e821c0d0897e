#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// JSON from outside (replies, event streams, stored values) nested deeper than this is refused:
// the JSON library and our own walks over a value recurse once per level, and a hostile value
// nested thousands deep would overflow the stack. Real documents stay far below it.
inline constexpr std::size_t kMaxJsonDepth = 256;

// Whether the arrays and objects of `text` nest no deeper than `limit`. Only brackets outside
// strings count; it says nothing else about whether the text is valid JSON.
bool jsonNestsWithin(std::string_view text, std::size_t limit = kMaxJsonDepth);

// Text refused for nesting deeper than kMaxJsonDepth.
class JsonTooDeep : public std::runtime_error {
 public:
  explicit JsonTooDeep(const std::string& what);
};

// Throws JsonTooDeep naming `what` ("the reply", "the stored value") when `text` nests too deep.
void requireJsonDepth(std::string_view text, const std::string& what);

}  // namespace platform
