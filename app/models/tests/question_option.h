#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// One option of a question of an answer paper.
struct Option {
  JsonValue option;         // the body (HTML text)
  std::string optionImage;  // "" when none
  std::int64_t optionNumber = 0;  // 1-based, from the paper row's keys; a recorded wrong typed answer carries 2
  JsonValue optionval;      // what the student typed, for a typed-answer question; "" otherwise
  bool selected = false;
  // Holds the student's own typed answer. Never written: false for every option read or copied.
  bool isTypedAnswer = false;

  // `option_image` text, `option_number` whole number and `selected` true/false are required
  // (JsonReadError otherwise); `option` and `optionval` are taken as they come.
  static Option fromJson(const Json& map);
  // "option", "option_image", "option_number", "optionval", "selected".
  Json toJson() const;
  // The same option, `selected` replaced when given, and not a typed answer.
  Option copyWith(std::optional<bool> selected = std::nullopt) const;
  // "OptionModel(option: …, optionImage: …, optionNumber: …, optionval: …, selected: …)".
  std::string toString() const;
  bool operator==(const Option&) const = default;
};

}  // namespace app::models
