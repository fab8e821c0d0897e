/*
 * Runs AES-128 in CBC mode and Base64 through known answers, round trips and malformed input. The
 * cipher tests compare one published block and then lengths around the 16-byte block edge. Bad
 * keys, IVs, ciphertext and Base64 text must all end in a CipherError.
 */
#include "platform/cipher/cipher.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

const std::string kKey = "BrightfenDev2024";
const std::string kIv = "brightfen-dev-iv";

TEST(Aes128Cbc, MatchesAKnownVectorAndRoundTrips) {
  // NIST SP 800-38A F.2.1, first block (no padding block compared).
  const std::string key("\x2b\x7e\x15\x16\x28\xae\xd2\xa6\xab\xf7\x15\x88\x09\xcf\x4f\x3c", 16);
  const std::string iv("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 16);
  const std::string plain("\x6b\xc1\xbe\xe2\x2e\x40\x9f\x96\xe9\x3d\x7e\x11\x73\x93\x17\x2a", 16);
  const std::string expected("\x76\x49\xab\xac\x81\x19\xb2\x46\xce\xe9\x8e\x9b\x12\xe9\x19\x7d", 16);
  const auto cipher = aes128CbcEncrypt(key, iv, plain);
  ASSERT_EQ(cipher.size(), 32u);  // a whole padding block follows a full block
  EXPECT_EQ(cipher.substr(0, 16), expected);
  EXPECT_EQ(aes128CbcDecrypt(key, iv, cipher), plain);

  for (std::string text : {std::string(""), std::string("a"), std::string(15, 'x'), std::string(33, 'y')}) {
    const auto c = aes128CbcEncrypt(kKey, kIv, text);
    // Padding adds 1 to 16 bytes, so lengths 0, 1 and 15 give 16 bytes of ciphertext and 33 gives
    // 48.
    EXPECT_EQ(c.size(), (text.size() / 16 + 1) * 16);
    EXPECT_EQ(aes128CbcDecrypt(kKey, kIv, c), text);
  }
}

TEST(Aes128Cbc, RefusesMalformedInput) {
  const auto c = aes128CbcEncrypt(kKey, kIv, "hello");
  EXPECT_THROW(aes128CbcEncrypt("short", kIv, "x"), CipherError);
  EXPECT_THROW(aes128CbcDecrypt(kKey, "short", c), CipherError);
  EXPECT_THROW(aes128CbcDecrypt(kKey, kIv, c.substr(0, 10)), CipherError);
  EXPECT_THROW(aes128CbcDecrypt(kKey, kIv, ""), CipherError);
  std::string tampered = c;
  // "hello" fills one padded block, so index 15 is the last byte of the ciphertext.
  tampered[15] ^= 0x01;  // flips the last padding byte's source
  EXPECT_THROW(aes128CbcDecrypt(kKey, kIv, tampered), CipherError);
}

TEST(Base64, EncodesAndDecodesStrictly) {
  EXPECT_EQ(base64Encode(""), "");
  EXPECT_EQ(base64Encode("f"), "Zg==");
  EXPECT_EQ(base64Encode("fo"), "Zm8=");
  EXPECT_EQ(base64Encode("foo"), "Zm9v");
  EXPECT_EQ(base64Decode("Zm9vYg=="), "foob");
  // The explicit length 3 keeps the leading zero byte, which would otherwise end the string at
  // once.
  EXPECT_EQ(base64Decode(base64Encode(std::string("\0\xff\x10", 3))), std::string("\0\xff\x10", 3));
  // In order: padding left out, a line break, "=" before the last character, too much padding, a
  // foreign character, data after padding.
  for (const char* bad : {"Zm9", "Zm9v\n", "Zm=v", "Z===", "Zm9v*A==", "Zg=a"}) EXPECT_THROW(base64Decode(bad), CipherError) << bad;
}

}  // namespace
}  // namespace platform
