/*
 * Screens requests by their headers. Each check returns the Refusal to answer with, or nothing
 * when the request passes; checkClient compares key, service name and token in that order and
 * reports the first that fails.
 */
#include "devserver/api_guard.h"

#include <httplib.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/cipher/cipher.h"

namespace devserver {

std::optional<std::string> readRequestToken(const std::string& token, const BackendSettings& settings) {
  if (token.empty()) return std::nullopt;
  try {
    // Whatever decoding, decrypting or parsing throws ends in the catch below, so a garbled token
    // reads the same as a missing one.
    const std::string plain = platform::aes128CbcDecrypt(settings.cipherKey, platform::base64Decode(settings.cipherIv),
                                                         platform::base64Decode(token));
    const auto json = nlohmann::json::parse(plain);
    // With the size fixed at two and both keys required, a token with an extra key is refused.
    if (!json.is_object() || json.size() != 2) return std::nullopt;
    const auto ts = json.find("timestamp");
    const auto ios = json.find("is_ios");
    // The flag has to be the text "1"; the number 1 does not compare equal.
    if (ts == json.end() || !ts->is_string() || ios == json.end() || *ios != "1") return std::nullopt;
    const auto& digits = ts->get_ref<const std::string&>();
    // all_of is true for an empty range, hence the separate test for empty text.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
    return plain;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<Refusal> checkClient(const httplib::Request& req, const BackendSettings& settings) {
  if (req.get_header_value("Auth-Key") != settings.authKey) return Refusal{401, "Invalid client key"};
  if (req.get_header_value("Client-Service") != settings.clientService) return Refusal{401, "Invalid client service"};
  if (!readRequestToken(req.get_header_value("ios_token"), settings)) return Refusal{401, "Invalid request token"};
  return std::nullopt;
}

std::optional<Refusal> checkDoubtClient(const httplib::Request& req, const BackendSettings& settings) {
  if (req.get_header_value("x-auth-token") != settings.doubtServiceToken ||
      req.get_header_value("package_name") != settings.doubtServicePackageName)
    return Refusal{401, "Invalid doubt service credentials"};
  return std::nullopt;
}

}  // namespace devserver
