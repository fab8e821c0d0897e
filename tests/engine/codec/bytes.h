/*
 * Short builders for the byte vectors that the codec tests compare against.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace engine::codec_test {

using Bytes = std::vector<std::uint8_t>;

// Takes ints so that callers can write 0xff without a cast; each value keeps its low eight bits.
inline Bytes bytesOf(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

inline Bytes textBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

inline Bytes join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

}  // namespace engine::codec_test
