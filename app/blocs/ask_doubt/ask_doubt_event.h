#pragma once

#include <string>
#include <variant>

namespace app {

// Asks the doubt-answering service for questions matching an uploaded photo.
struct LoadApi {
  std::string imageUrl;  // the photo's public address
  bool operator==(const LoadApi&) const = default;
};

using AskDoubtEvent = std::variant<LoadApi>;

}  // namespace app
