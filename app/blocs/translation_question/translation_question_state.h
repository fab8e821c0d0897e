#pragma once

#include <variant>

namespace app {

struct TranslationDisabled {
  bool operator==(const TranslationDisabled&) const = default;
};
struct TranslationEnabled {
  bool operator==(const TranslationEnabled&) const = default;
};
// The switch is offered; with true the questions show in the second language.
struct IsTranslatedState {
  bool isTranslated = false;
  bool operator==(const IsTranslatedState&) const = default;
};

using TranslationQuestionState = std::variant<TranslationDisabled, TranslationEnabled, IsTranslatedState>;

}  // namespace app
