#pragma once

#include <string>

#include "engine/views/view.h"
#include "engine/widgets/text_field.h"
#include "engine/widgets/text_input.h"

namespace app {

// One field of the profile pages: the registration look, an empty hint, one line, the forms'
// text colour; its label row only where the edition shows labels.
engine::ViewRef profileField(const std::string& label, engine::TextEditingController& controller,
                             engine::TextInputType keyboard, bool enabled);

}  // namespace app
