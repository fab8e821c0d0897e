/*
 * Enciphers and deciphers text with the edition's key, which is read from the settings at each
 * call, and repairs the UTF-8 of what comes out. Encrypting takes the vector from the settings,
 * while deciphering takes it from the value itself, after the colon. An encrypted result has no
 * colon, so it is not by itself a value that decrypt accepts.
 */
#include "app/api/security.h"

#include "app/config/edition_settings.h"
#include "platform/cipher/cipher.h"

namespace app {

namespace {

std::string key() { return EditionSettings::current().cipherKey; }

// Length of the well-formed sequence starting at `i`, or the length of its maximal invalid
// subpart as a negative number.
int sequenceAt(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return 1;
  int length = 0;
  // Narrowed below for four lead bytes: E0 and F0 would otherwise admit overlong forms, ED the
  // surrogates, and F4 code points above U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return -1;
  }
  // -k counts the bytes that fitted so far. E2 82 41 stops at k = 2 and returns -2: the caller
  // writes one U+FFFD, skips two bytes and then reads 41 as "A".
  for (int k = 1; k < length; ++k) {
    if (i + k >= s.size()) return -k;
    const auto c = static_cast<unsigned char>(s[i + k]);
    const bool ok = k == 1 ? (c >= low && c <= high) : (c >= 0x80 && c <= 0xBF);
    if (!ok) return -k;
  }
  return length;
}

}  // namespace

std::string decodeUtf8Lenient(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    // Never 0, so each round moves forward and the loop ends.
    const int n = sequenceAt(bytes, i);
    if (n > 0) {
      out.append(bytes.substr(i, n));
      i += n;
    } else {
      out += "\xEF\xBF\xBD";
      i += -n;
    }
  }
  return out;
}

std::string Security::encrypt(std::string_view text) {
  if (text.empty()) return {};
  const auto iv = platform::base64Decode(EditionSettings::current().cipherIv);
  return platform::base64Encode(platform::aes128CbcEncrypt(key(), iv, text));
}

std::string Security::decrypt(std::string_view value) {
  if (value.empty()) return {};
  const auto colon = value.find(':');
  if (colon == std::string_view::npos) throw platform::CipherError("an enciphered value is \"cipher:iv\"");
  const auto rest = value.substr(colon + 1);
  // Ends at a second colon if there is one; whatever follows it is ignored.
  const auto iv = rest.substr(0, rest.find(':'));
  const auto plain = platform::aes128CbcDecrypt(key(), platform::base64Decode(iv),
                                                platform::base64Decode(value.substr(0, colon)));
  return decodeUtf8Lenient(plain);
}

std::string Security::stringToBase64(std::string_view text) { return platform::base64Encode(text); }

std::string Security::decryptOrSame(std::string_view value) {
  try {
    return decrypt(value);
  } catch (const std::exception&) {
    return std::string(value);
  }
}

}  // namespace app
