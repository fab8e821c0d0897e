#pragma once

#include <variant>

namespace app {

// The section shown has a whole translation: offer the language switch.
struct EnableTranslation {
  bool operator==(const EnableTranslation&) const = default;
};
struct TranslateLanguageEvent {
  bool isTranslated = false;
  bool operator==(const TranslateLanguageEvent&) const = default;
};

using TranslationQuestionEvent = std::variant<EnableTranslation, TranslateLanguageEvent>;

}  // namespace app
