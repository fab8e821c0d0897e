#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Malformed input to a cipher operation: wrong key or vector size, bad padding, bad Base64.
class CipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// AES-128 in CBC mode with PKCS7 padding. `key` and `iv` are 16 raw bytes each.
std::string aes128CbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain);
std::string aes128CbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher);

// Standard Base64 with padding.
std::string base64Encode(std::string_view bytes);
// Strict: the standard alphabet, padding required, nothing else.
std::string base64Decode(std::string_view text);

}  // namespace platform
