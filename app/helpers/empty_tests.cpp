/*
 * Trims before testing, so blanks count as missing; an absent text is not trimmed.
 */
#include "app/helpers/empty_tests.h"

#include "platform/text/unicode_text.h"

namespace app::UIHelper {

bool isStringNOE(std::optional<std::string_view> text) {
  return !text || platform::trimWhiteSpace(*text).empty();
}

}  // namespace app::UIHelper
