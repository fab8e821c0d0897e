/*
 * Gives the profile pages' text fields one shared look by filling in the options of the labelled
 * input the registration forms use.
 */
#include "app/screens/profile/profile_fields.h"

#include "app/config/flavor_config.h"
#include "app/screens/login/login_styles.h"
#include "app/ui/inputs/label_with_input.h"

namespace app {

engine::ViewRef profileField(const std::string& label, engine::TextEditingController& controller,
                             engine::TextInputType keyboard, bool enabled) {
  // The input holds a pointer to the controller, so the caller's controller must outlive the
  // field. The edition's flag says "show", hence the negation for hideLabel.
  return LabelWithInput({.label = label,
                         .controller = &controller,
                         .hint = "",
                         .keyboardType = keyboard,
                         .enabled = enabled,
                         .decoration = registrationDecoration(),
                         .hideLabel = !FlavorConfig::instance().showInputFieldLabelOnRegistrationScreen,
                         .style = formTextStyle(),
                         .cursorColor = formTextColor,
                         .maxLines = 1});
}

}  // namespace app
