/*
 * The states of one photo search: loading, then exactly one of matches, no matches or failure.
 */
#pragma once

#include <string>
#include <variant>

#include "app/models/doubts/doubtnut_records.h"

namespace app {

struct AskDoubtInitial {
  bool operator==(const AskDoubtInitial&) const = default;
};
struct AskDoubtLoading {
  bool operator==(const AskDoubtLoading&) const = default;
};
// At least one match.
struct AskDoubtLoaded {
  // Its `matchedQuestions` is present and not empty when the bloc emits this state.
  models::DoubtnutQuestionData question;
  bool operator==(const AskDoubtLoaded&) const = default;
};
// The service answered but found nothing; a failed request gives AskDoubtError instead.
struct AskDoubtNoData {
  bool operator==(const AskDoubtNoData&) const = default;
};
struct AskDoubtError {
  std::string message;
  bool operator==(const AskDoubtError&) const = default;
};

using AskDoubtState = std::variant<AskDoubtInitial, AskDoubtLoading, AskDoubtLoaded, AskDoubtNoData, AskDoubtError>;

}  // namespace app
