/*
 * Outcomes for the saved-questions list, of two kinds. A load runs from Loading to Loaded, NoData
 * or Error, while RemovedFromBookmarked and RefreshedSavedQuestionState are notices without a
 * list, so a listener has to apply them to the list it already has or read the list again.
 */
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "app/models/tests/question_details.h"

namespace app {

struct SavedQuestionsInitial {
  bool operator==(const SavedQuestionsInitial&) const = default;
};
struct SavedQuestionsLoading {
  bool operator==(const SavedQuestionsLoading&) const = default;
};
struct SavedQuestionsLoaded {
  std::vector<models::QuestionDetails> questions;
  bool operator==(const SavedQuestionsLoaded&) const = default;
};
// Stands for a reply with no rows, kept apart from a failure.
struct SavedQuestionsNoData {
  bool operator==(const SavedQuestionsNoData&) const = default;
};
// Holds the question taken off, not the ones that remain.
struct RemovedFromBookmarked {
  models::QuestionDetails question;
  bool operator==(const RemovedFromBookmarked&) const = default;
};
// The time stamp makes every refresh a new state.
struct RefreshedSavedQuestionState {
  std::int64_t timestamp = 0;  // milliseconds since the epoch
  bool operator==(const RefreshedSavedQuestionState&) const = default;
};
struct SavedQuestionsError {
  std::string message;
  bool operator==(const SavedQuestionsError&) const = default;
};

using SavedQuestionsState = std::variant<SavedQuestionsInitial, SavedQuestionsLoading, SavedQuestionsLoaded, SavedQuestionsNoData,
                                         RemovedFromBookmarked, RefreshedSavedQuestionState, SavedQuestionsError>;

}  // namespace app
