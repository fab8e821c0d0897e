#include "platform/http/http_response.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string lowerTrimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

nlohmann::ordered_json takeJson(HttpResponse&& response) {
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
    if (equalsIgnoreCase(key, name)) return std::string_view(value);
  return std::nullopt;
}

bool HttpResponse::isJsonObject() const { return json && json->is_object(); }
bool HttpResponse::isJsonList() const { return json && json->is_array(); }

bool isJsonContentType(std::string_view contentType) {
  const std::string mime = lowerTrimmed(contentType.substr(0, contentType.find(';')));
  if (mime == "application/json" || mime == "text/json") return true;
  return mime.starts_with("application/") && mime.ends_with("+json");
}

}  // namespace platform
