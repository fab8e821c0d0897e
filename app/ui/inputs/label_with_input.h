#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/views/stateless_view.h"
#include "engine/widgets/content.h"
#include "engine/widgets/text_field.h"

namespace app {

struct LabelOptions {
  std::optional<engine::IconData> icon{};
  std::string text{};
  std::optional<engine::Color> color{};
  bool showIcon = false;
};

// A field's label: the icon (when shown) and the text in bold.
class Label final : public engine::StatelessView, public LabelOptions {
 public:
  explicit Label(LabelOptions options) : LabelOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

struct LabelWithInputOptions {
  // Never drawn: the label above the field is text only.
  std::optional<engine::IconData> icon{};
  std::string label{};
  engine::FocusNode* focusNode = nullptr;
  std::function<void()> onSubmitted{};
  engine::TextEditingController* controller = nullptr;
  std::string hint{};
  std::optional<engine::TextInputType> keyboardType{};
  std::optional<int> maxLength{};
  bool enabled = true;
  std::optional<engine::Color> labelColor{};
  std::optional<engine::InputDecoration> decoration{};
  bool hideLabel = false;
  std::optional<engine::TextStyle> style{};
  std::optional<engine::Color> cursorColor{};
  std::optional<int> maxLines = 1;
};

// A labelled text field of the app's forms: label, gap, field, gap.
class LabelWithInput final : public engine::StatelessView, public LabelWithInputOptions {
 public:
  explicit LabelWithInput(LabelWithInputOptions options) : LabelWithInputOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
