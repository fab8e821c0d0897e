/*
 * Works out the text each API failure shows. The base class joins message and prefix once, at
 * construction, so that what() can return a stored string without allocating. FetchDataException
 * bypasses that rule and derives its text from the failed reply.
 */
#include "app/api/network_exceptions.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {

constexpr const char* kSomeError = "Some error occured";

std::string baseText(const std::optional<std::string>& message, const std::optional<std::string>& prefix) {
  // An empty prefix still counts as present: BadRequestException passes one, so "No Content"
  // becomes " No Content" with a leading blank, and no message gives an empty text.
  if (!message) return prefix.value_or("null");
  if (!prefix) return *message;
  return *prefix + " " + *message;
}

std::string statusTextOr(const platform::HttpResponse& response) {
  return response.statusText.empty() ? kSomeError : response.statusText;
}

std::string fetchText(const std::optional<platform::HttpResponse>& response) {
  if (!response) return kSomeError;
  // These two statuses are settled before the body is looked at, so a server message in a 429 or
  // 403 reply is not shown.
  if (response->status == 429) return "Too many requests! Please try again after sometime.";
  if (response->status == 403) return "Access forbidden";
  if (!response->isJsonObject()) return statusTextOr(*response);
  const auto it = response->json->find("message");
  // A missing or null message gives the general text, while one of another type, say a number,
  // falls back to the status text.
  if (it == response->json->end() || it->is_null()) return kSomeError;
  if (!it->is_string()) return statusTextOr(*response);
  return it->get<std::string>();
}

}  // namespace

// The text is built from the members, not the moved-from parameters, which works because text_ is
// declared after both.
CustomNetworkException::CustomNetworkException(std::optional<std::string> message, std::optional<std::string> prefix)
    : message_(std::move(message)), prefix_(std::move(prefix)), text_(baseText(message_, prefix_)) {}

CustomNetworkException::CustomNetworkException(std::optional<std::string> message, std::optional<std::string> prefix,
                                               std::string text)
    : message_(std::move(message)), prefix_(std::move(prefix)), text_(std::move(text)) {}

// The base is initialised before response_, so fetchText reads the reply before it is moved away.
FetchDataException::FetchDataException(std::optional<platform::HttpResponse> response)
    : CustomNetworkException(std::nullopt, std::nullopt, fetchText(response)), response_(std::move(response)) {}

}  // namespace app
