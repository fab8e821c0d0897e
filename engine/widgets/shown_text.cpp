/*
 * Collects the text visible under an element by walking its shown children and asking each
 * element's view, by concrete type, for the text it carries itself.
 */
#include "engine/widgets/shown_text.h"

#include <functional>

#include "engine/views/errors.h"
#include "engine/widgets/content.h"
#include "engine/widgets/rich_content.h"
#include "engine/widgets/text_field.h"

namespace engine {

std::optional<std::string> shownText(const Element& element) {
  const View& view = element.view();
  if (auto* text = dynamic_cast<const Text*>(&view)) return text->data;
  if (auto* rich = dynamic_cast<const RichText*>(&view)) return rich->text.plainText();
  if (auto* html = dynamic_cast<const Html*>(&view)) return html->plainText();
  if (auto* field = dynamic_cast<const EditableText*>(&view)) {
    // An obscured field gives nothing, so what was typed there does not turn up among the shown
    // texts.
    if (field->obscureText || field->text.empty()) return std::nullopt;
    return field->text;
  }
  if (auto* error = dynamic_cast<const ErrorView*>(&view)) return error->message;
  return std::nullopt;
}

std::vector<std::string> shownTexts(Element* root) {
  std::vector<std::string> texts;
  // Held in a std::function because the lambda must name itself to recurse.
  std::function<void(Element&)> walk = [&](Element& e) {
    if (auto text = shownText(e)) texts.push_back(*text);
    e.visitShownChildren(walk);
  };
  if (root) walk(*root);
  return texts;
}

}  // namespace engine
