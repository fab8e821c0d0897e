/*
 * Wraps nettle's AES-128-CBC and Base64 in functions that take and return whole strings.
 * Encryption pads the text to full blocks, and decryption checks and strips that padding. Input
 * that breaks the expected form is reported as CipherError. No state is kept between calls.
 */
#include "platform/cipher/cipher.h"

#include <nettle/aes.h>
#include <nettle/base64.h>
#include <nettle/cbc.h>

#include <algorithm>

namespace platform {

namespace {

constexpr std::size_t kBlock = AES_BLOCK_SIZE;

// Nettle works on unsigned bytes; these give a view of the same memory, so the string must outlive
// the pointer.
const std::uint8_t* bytes(std::string_view s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }
std::uint8_t* bytes(std::string& s) { return reinterpret_cast<std::uint8_t*>(s.data()); }

void requireSizes(std::string_view key, std::string_view iv) {
  if (key.size() != AES128_KEY_SIZE) throw CipherError("the key must be 16 bytes");
  if (iv.size() != kBlock) throw CipherError("the initialisation vector must be 16 bytes");
}

}  // namespace

std::string aes128CbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain) {
  requireSizes(key, iv);
  // The padding is 1 to 16 bytes, never none: 20 bytes of text get 12 bytes of value 12, and 16
  // bytes get a whole extra block. Decryption relies on this to know how much to remove.
  const std::size_t pad = kBlock - plain.size() % kBlock;
  std::string data(plain);
  data.append(pad, static_cast<char>(pad));
  aes128_ctx ctx;
  aes128_set_encrypt_key(&ctx, bytes(key));
  // Nettle overwrites the vector as it chains the blocks, so it works on a copy of the caller's.
  std::uint8_t vector[kBlock];
  std::copy_n(bytes(iv), kBlock, vector);
  std::string out(data.size(), '\0');
  cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(aes128_encrypt), kBlock, vector, data.size(), bytes(out),
              bytes(std::string_view(data)));
  return out;
}

std::string aes128CbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher) {
  requireSizes(key, iv);
  // Refusing empty input also guarantees that out.back() below has a byte to read.
  if (cipher.empty() || cipher.size() % kBlock != 0) throw CipherError("the ciphertext is not a whole number of blocks");
  aes128_ctx ctx;
  aes128_set_decrypt_key(&ctx, bytes(key));
  std::uint8_t vector[kBlock];
  std::copy_n(bytes(iv), kBlock, vector);
  std::string out(cipher.size(), '\0');
  cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(aes128_decrypt), kBlock, vector, cipher.size(), bytes(out),
              bytes(cipher));
  const auto pad = static_cast<unsigned char>(out.back());
  // The range check comes first: it keeps out.end() - pad inside the text, which is at least one
  // block long.
  if (pad == 0 || pad > kBlock ||
      !std::all_of(out.end() - pad, out.end(), [pad](char c) { return static_cast<unsigned char>(c) == pad; }))
    throw CipherError("invalid or corrupted padding");
  out.resize(out.size() - pad);
  return out;
}

std::string base64Encode(std::string_view data) {
  // The raw length has no room for a terminating NUL, and the raw encoder writes none: 4 bytes
  // become 8 characters.
  std::string out(BASE64_ENCODE_RAW_LENGTH(data.size()), '\0');
  base64_encode_raw(reinterpret_cast<char*>(out.data()), data.size(), bytes(data));
  return out;
}

std::string base64Decode(std::string_view text) {
  // nettle skips white space and accepts a missing padding; the values we read never have either.
  if (text.size() % 4 != 0) throw CipherError("invalid Base64 length");
  const bool alphabetOnly = std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
  });
  const auto firstPad = text.find('=');
  // Padding may stand only in the last two places, and must run to the end: "QQ==" passes, "Q==="
  // and "QQ=A" do not.
  if (!alphabetOnly || (firstPad != std::string_view::npos && firstPad < text.size() - 2) ||
      (firstPad == text.size() - 2 && text.back() != '='))
    throw CipherError("invalid Base64 text");
  base64_decode_ctx ctx;
  base64_decode_init(&ctx);
  // This length is an upper bound. "QQ==" reserves 3 bytes but yields 1, and the decoder sets
  // length to the real count.
  std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
  std::size_t length = out.size();
  if (!base64_decode_update(&ctx, &length, bytes(out), text.size(), text.data()) || !base64_decode_final(&ctx))
    throw CipherError("invalid Base64 text");
  out.resize(length);
  return out;
}

}  // namespace platform
