/*
 * Looks up reply headers, recognises JSON content types and hands over a reply's decoded JSON.
 * Header lookups return views into the headers they were given, so a result must not outlive them.
 * Name and type comparisons go through sameHeaderName.
 */
#include "platform/http/http_response.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/http/header_text.h"

namespace platform {

namespace {

// The casts matter: isspace is undefined for a negative char, which bytes above 127 can be.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

nlohmann::ordered_json takeJson(HttpResponse&& response) {
  // Taken out first, because the reset below would otherwise drop this holder's share.
  auto json = std::move(response.json);
  response = {};
  if (!json) return nullptr;
  if (json.use_count() > 1) return *json;
  return std::move(const_cast<nlohmann::ordered_json&>(*json));  // made mutable, and ours alone
}

std::optional<std::string_view> HttpResponse::header(std::string_view name) const {
  return findHeader(headers, name);
}

std::optional<std::string_view> findHeader(const HttpHeaders& headers, std::string_view name) {
  for (const auto& [key, value] : headers)
    if (sameHeaderName(key, name)) return std::string_view(value);
  return std::nullopt;
}

bool HttpResponse::isJsonObject() const { return json && json->is_object(); }
bool HttpResponse::isJsonList() const { return json && json->is_array(); }

bool isJsonContentType(std::string_view contentType) {
  const std::string_view mime = trimmed(contentType.substr(0, contentType.find(';')));
  if (sameHeaderName(mime, "application/json") || sameHeaderName(mime, "text/json")) return true;
  constexpr std::string_view application = "application/", json = "+json";
  // The length test keeps prefix and suffix from overlapping; "application/problem+json" has 24
  // characters against the 17 needed.
  return mime.size() >= application.size() + json.size() && sameHeaderName(mime.substr(0, application.size()), application) &&
         sameHeaderName(mime.substr(mime.size() - json.size()), json);
}

}  // namespace platform
