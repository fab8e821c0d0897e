#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/views/stateful_view.h"
#include "engine/widgets/text_field.h"

namespace app {

struct InputFieldOptions {
  engine::TextEditingController* controller = nullptr;
  std::string hint{};
  // None makes a password field: the text starts hidden and an eye icon shows it.
  std::optional<engine::TextInputType> keyboardType{};
  engine::TextCapitalization textCapitalization = engine::TextCapitalization::none;
  std::optional<int> maxLength{};
  bool enabled = true;
  engine::FocusNode* focusNode = nullptr;
  std::function<void()> onSubmitted{};
  std::function<void(const std::string&)> onChanged{};
  // After a tap has given the field the focus.
  std::function<void()> onTap{};
  std::vector<engine::TextInputFormatter> inputFormatters{};
  // Replaces the field's own look (its hint becomes `hint`); such a field has no eye icon.
  std::optional<engine::InputDecoration> decoration{};
  std::optional<engine::TextStyle> style{};
  std::optional<engine::Color> cursorColor{};
  // A validation message from the form; an empty text marks the field without a message.
  std::optional<std::string> errorText{};
  std::optional<int> maxLines = 1;
};

// The app's outlined text field.
class InputField final : public engine::StatefulView, public InputFieldOptions {
 public:
  static constexpr engine::Color borderColor = 0xFFD4D4D4;
  static constexpr engine::Color focusedBorderColor = 0xFF843CD3;
  static constexpr double hintFontSize = 15;
  static constexpr engine::Duration revealDuration = std::chrono::milliseconds(300);

  explicit InputField(InputFieldOptions options = {}) : InputFieldOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
