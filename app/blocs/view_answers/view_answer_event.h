#pragma once

#include <string>
#include <variant>

namespace app {

// The video answer of one matched question.
struct LoadAnswer {
  std::string parentId;    // the asked question's id
  std::string questionId;  // the matched question's id
  bool operator==(const LoadAnswer&) const = default;
};

using ViewAnswerEvent = std::variant<LoadAnswer>;

}  // namespace app
