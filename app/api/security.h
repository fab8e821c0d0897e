#pragma once

#include <string>
#include <string_view>

namespace app {

// The app's symmetric cipher, shared with the back-end: AES-128-CBC with PKCS7 padding, the key
// and the fixed vector from the edition settings, Base64 on the wire.
class Security {
 public:
  // The Base64 ciphertext (the vector is not appended); the empty text stays empty.
  static std::string encrypt(std::string_view text);
  // `value` is "<Base64 ciphertext>:<Base64 vector>"; the empty text gives the empty text.
  // Malformed UTF-8 in the plain text is replaced, never refused. Throws platform::CipherError
  // for a value without ":", bad Base64, a vector that is not 16 bytes or bad padding.
  static std::string decrypt(std::string_view value);
  // Links travel enciphered; one that does not decipher is used as it came.
  static std::string decryptOrSame(std::string_view value);
  static std::string stringToBase64(std::string_view text);
};

// Invalid sequences become U+FFFD, one per maximal invalid subpart.
std::string decodeUtf8Lenient(std::string_view bytes);

}  // namespace app
