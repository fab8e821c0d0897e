/*
 * Describes an answer request from its start through loading to either the answer or an error
 * message.
 */
#pragma once

#include <string>
#include <variant>

#include "app/models/doubts/doubtnut_records.h"

namespace app {

struct ViewAnswerInitial {
  bool operator==(const ViewAnswerInitial&) const = default;
};
struct ViewAnswerLoading {
  bool operator==(const ViewAnswerLoading&) const = default;
};
struct ViewAnswerLoaded {
  models::AnswerVideoDetails answer;
  bool operator==(const ViewAnswerLoaded&) const = default;
};
// The message is what errorText makes of the caught exception.
struct ViewAnswerError {
  std::string message;
  bool operator==(const ViewAnswerError&) const = default;
};

using ViewAnswerState = std::variant<ViewAnswerInitial, ViewAnswerLoading, ViewAnswerLoaded, ViewAnswerError>;

}  // namespace app
