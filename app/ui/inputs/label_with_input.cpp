/*
 * Stacks an optional label over an InputField and leaves the editing to that field. Neither view
 * keeps state: the controller and the focus node are passed on as raw pointers, so the caller has
 * to keep them alive.
 */
#include "app/ui/inputs/label_with_input.h"

#include "app/ui/inputs/input_field.h"
#include "engine/widgets/layout.h"

using namespace engine;

namespace app {

ViewRef Label::build(BuildContext&) const {
  Views children;
  // Both are needed: showIcon without an icon draws nothing.
  if (showIcon && icon) children.push_back(Icon(*icon, {.size = 20, .color = color}));
  children.push_back(Padding({.padding = EdgeInsets::symmetric(8, 0),
                              .child = Text(text, {.style = TextStyle{.color = color, .fontWeight = FontWeight::bold}})}));
  return Row({.children = std::move(children)});
}

ViewRef LabelWithInput::build(BuildContext&) const {
  Views children;
  // The gap of 10 belongs to the label, so hiding the label removes both.
  if (!hideLabel) {
    children.push_back(Label({.icon = icon, .text = label, .color = labelColor, .showIcon = false}));
    children.push_back(SizedBox({.height = 10}));
  }
  // A missing keyboardType is passed on as missing, which makes the field a password field.
  children.push_back(InputField({.controller = controller,
                                 .hint = hint,
                                 .keyboardType = keyboardType,
                                 .textCapitalization = TextCapitalization::none,
                                 .maxLength = maxLength,
                                 .enabled = enabled,
                                 .focusNode = focusNode,
                                 .onSubmitted = onSubmitted,
                                 .decoration = decoration,
                                 .style = style,
                                 .cursorColor = cursorColor,
                                 .maxLines = maxLines}));
  // Added even when the label is hidden, so fields placed below one another stay apart.
  children.push_back(SizedBox({.height = 20}));
  return Column({.crossAxisAlignment = CrossAxisAlignment::start, .children = std::move(children)});
}

}  // namespace app
