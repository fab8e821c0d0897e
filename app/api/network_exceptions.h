#pragma once

#include <exception>
#include <optional>
#include <string>

#include "platform/http/http_response.h"

namespace app {

// The base of every failure the API layer raises. Its text is what the blocs show.
class CustomNetworkException : public std::exception {
 public:
  CustomNetworkException(std::optional<std::string> message, std::optional<std::string> prefix);

  const std::optional<std::string>& message() const { return message_; }
  const std::optional<std::string>& prefix() const { return prefix_; }

  // Message absent: the prefix ("null" when that is absent too); prefix absent: the message;
  // both: prefix, one blank, message.
  const std::string& toString() const { return text_; }
  const char* what() const noexcept override { return text_.c_str(); }

 protected:
  // For a subclass whose text follows its own rule.
  CustomNetworkException(std::optional<std::string> message, std::optional<std::string> prefix, std::string text);

 private:
  std::optional<std::string> message_;
  std::optional<std::string> prefix_;
  std::string text_;
};

// A transport failure or a status outside 200 to 299; holds the failed reply when there was one.
class FetchDataException : public CustomNetworkException {
 public:
  explicit FetchDataException(std::optional<platform::HttpResponse> response = std::nullopt);

  const std::optional<platform::HttpResponse>& response() const { return response_; }

 private:
  std::optional<platform::HttpResponse> response_;
};

// A 2xx reply other than the one the endpoint accepts; the message is usually the status text.
class BadRequestException : public CustomNetworkException {
 public:
  explicit BadRequestException(std::optional<std::string> message = std::nullopt)
      : CustomNetworkException(std::move(message), std::string()) {}
};

// The multi-institute sign-in refused the student; the message is the server's.
class UnauthorisedException : public CustomNetworkException {
 public:
  explicit UnauthorisedException(std::optional<std::string> message = std::nullopt)
      : CustomNetworkException(std::move(message), std::string()) {}
};

// A failure whose text is meant for the student.
class CustomException : public CustomNetworkException {
 public:
  explicit CustomException(std::string message) : CustomNetworkException(std::move(message), std::nullopt) {}
};

}  // namespace app
