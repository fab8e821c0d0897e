/*
 * Checks AES-128-CBC encryption with the key and vector of the installed edition settings, and the
 * lenient UTF-8 decoder. encrypt returns the Base64 cipher text alone, while decrypt expects that
 * text, a colon and the Base64 vector, so a round trip has to append the vector. Malformed values
 * raise CipherError, but invalid UTF-8 in the plain text is replaced.
 */
#include "app/api/security.h"

#include <gtest/gtest.h>

#include "app/config/edition_settings.h"
#include "platform/cipher/cipher.h"

namespace app {
namespace {

class SecurityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EditionSettings settings;
    settings.cipherKey = "BrightfenDev2024";
    // The settings take the key as plain characters but the vector in Base64; each is 16 bytes
    // long, as the cipher requires.
    settings.cipherIv = platform::base64Encode(iv);
    EditionSettings::install(settings);
  }
  std::string enciphered(std::string_view plain, const std::string& withIv) const {
    return platform::base64Encode(platform::aes128CbcEncrypt("BrightfenDev2024", withIv, plain)) + ":" +
           platform::base64Encode(withIv);
  }
  const std::string iv = "brightfen-dev-iv";
};

TEST_F(SecurityTest, EncryptMatchesTheBackEndsCipher) {
  // openssl enc -aes-128-cbc -K <hex key> -iv <hex iv> of "hello", in Base64.
  EXPECT_EQ(Security::encrypt("hello"), "jgbO76CQSgit+XpzQB6r1g==");
  // Empty text skips the cipher in both directions; padding would otherwise turn it into a full
  // 16-byte block.
  EXPECT_EQ(Security::encrypt(""), "");
  EXPECT_EQ(Security::decrypt(""), "");
}

TEST_F(SecurityTest, RoundTripsWithTheVectorThatTravelsWithTheValue) {
  for (std::string text : {std::string("1001"), std::string("https://api.example.test/v1/"), std::string("\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87"),
                           std::string(100, 'z')}) {
    EXPECT_EQ(Security::decrypt(Security::encrypt(text) + ":" + platform::base64Encode(iv)), text);
    // This vector differs from the configured one, so the result is right only if decrypt uses the
    // vector in the value.
    EXPECT_EQ(Security::decrypt(enciphered(text, "another-vector16")), text);
  }
}

TEST_F(SecurityTest, AcceptsMalformedUtf8InThePlainText) {
  // The byte FF can't occur in UTF-8 and becomes the three bytes EF BF BD, so five bytes in give
  // seven out.
  EXPECT_EQ(Security::decrypt(enciphered("ok\xFFok", iv)), "ok\xEF\xBF\xBDok");
}

TEST_F(SecurityTest, RefusesMalformedValues) {
  const std::string good = enciphered("secret", iv);
  const std::string cipher = good.substr(0, good.find(':'));
  // "secret" fills one padded block, so replacing four Base64 characters changes three cipher
  // bytes and scrambles the whole block, padding included.
  for (const std::string& bad : {cipher,                                                // no vector
                                "%%%%:" + platform::base64Encode(iv),                  // bad Base64
                                cipher + ":not base64!",                               // bad vector
                                cipher + ":" + platform::base64Encode("short"),        // vector size
                                enciphered("secret", iv).replace(0, 4, "AAAA")}) {     // bad padding
    SCOPED_TRACE(bad);
    EXPECT_THROW(Security::decrypt(bad), platform::CipherError);
  }
}

TEST(StringToBase64, EncodesUtf8Bytes) {
  EXPECT_EQ(Security::stringToBase64("1001"), "MTAwMQ==");
  EXPECT_EQ(Security::stringToBase64("\xE0\xA4\xB9"), "4KS5");
}

TEST(DecodeUtf8Lenient, ReplacesEachMaximalInvalidPart) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    std::string in, out;
  };
  // E0 A4 is a valid start cut short, so both bytes share one replacement. E0 80 and ED A0 can't
  // start a character, so each of their three bytes gets its own.
  for (const auto& c : std::vector<Case>{{"plain", "plain"},
                                         {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
                                         {"a\xE0\xA4", "a" + fffd},          // truncated
                                         {"\xE0\x80\x80", fffd + fffd + fffd},  // overlong
                                         {"\xED\xA0\x80", fffd + fffd + fffd},  // surrogate
                                         {"\xC3", fffd},
                                         {"\x80x", fffd + "x"}}) {
    EXPECT_EQ(decodeUtf8Lenient(c.in), c.out);
  }
}

}  // namespace
}  // namespace app
