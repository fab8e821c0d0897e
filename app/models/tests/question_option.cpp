/*
 * Moves one answer option between its JSON record and memory, and makes changed copies and a
 * diagnostic text of it; the typed-answer flag appears in neither the JSON nor the text.
 */
#include "app/models/tests/question_option.h"

#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"

namespace app::models {

Option Option::fromJson(const Json& map) {
  requireMap(map, "Option");
  Option option;
  option.option = readAny(map, "option");
  option.optionImage = requireText(map, "option_image");
  option.optionNumber = requireInt(map, "option_number");
  option.optionval = readAny(map, "optionval");
  option.selected = requireBool(map, "selected");
  return option;
}

Json Option::toJson() const {
  return Json{{"option", option.json()},
              {"option_image", optionImage},
              {"option_number", optionNumber},
              {"optionval", optionval.json()},
              {"selected", selected}};
}

Option Option::copyWith(std::optional<bool> newSelected) const {
  Option copy = *this;
  if (newSelected) copy.selected = *newSelected;
  // Cleared even when no new selection is given, so the copy of a typed answer does not compare
  // equal to its source: operator== covers this flag too.
  copy.isTypedAnswer = false;
  return copy;
}

std::string Option::toString() const {
  return "OptionModel(option: " + textForm(option) + ", optionImage: " + optionImage +
         ", optionNumber: " + std::to_string(optionNumber) + ", optionval: " + textForm(optionval) +
         ", selected: " + (selected ? "true" : "false") + ")";
}

}  // namespace app::models
