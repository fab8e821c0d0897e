#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/views/change_notifier.h"
#include "engine/views/stateful_view.h"
#include "engine/widgets/text_input.h"

namespace app {

struct AdditionalRegistrationFieldOptions {
  // Without a label the field is hidden and takes no room.
  std::optional<std::string> label{};
  // On: the student picks from the options as they type; off: a plain text field.
  bool isDropdown = false;
  engine::TextEditingController* controller = nullptr;  // required; holds the value the form sends
  std::optional<std::vector<std::string>> dropdownItems{};
  // Told every picked option.
  engine::ValueNotifier<std::string>* valueNotifier = nullptr;
  // The value of the field this one depends on; a change refreshes the fetched options.
  std::optional<std::string> parentValue{};
};

// One extra field of the sign-up forms. In picker mode only a pick writes `controller`: typed
// text that was not picked is dropped when the form next rebuilds the field.
class AdditionalRegistrationFieldWidget final : public engine::StatefulView, public AdditionalRegistrationFieldOptions {
 public:
  explicit AdditionalRegistrationFieldWidget(AdditionalRegistrationFieldOptions options)
      : AdditionalRegistrationFieldOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;

  // The entries of `items` that contain `query`, both lower-cased and trimmed, in list order.
  static std::vector<std::string> matchingOptions(const std::vector<std::string>& items, const std::string& query);
};

}  // namespace app
