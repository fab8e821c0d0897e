#pragma once

#include <variant>

#include "app/models/tests/question_details.h"

namespace app {

struct LoadSavedQuestionsEvent {
  bool operator==(const LoadSavedQuestionsEvent&) const = default;
};
// The bookmark has already told the back-end; this only takes the question off the list.
struct RemoveSavedQuestionsEvent {
  models::QuestionDetails question;
  bool operator==(const RemoveSavedQuestionsEvent&) const = default;
};
// The app-wide saved list changed; the screen re-reads it.
struct RefreshSavedQuestionsEvent {
  bool operator==(const RefreshSavedQuestionsEvent&) const = default;
};

using SavedQuestionsEvent = std::variant<LoadSavedQuestionsEvent, RemoveSavedQuestionsEvent, RefreshSavedQuestionsEvent>;

}  // namespace app
