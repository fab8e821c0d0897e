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

// A new attempt: no switch offered and the first language shown until its own paper says so.
struct ResetTranslation {
  bool operator==(const ResetTranslation&) const = default;
};

using TranslationQuestionEvent = std::variant<EnableTranslation, TranslateLanguageEvent, ResetTranslation>;

}  // namespace app
