#pragma once

#include <string>

#include "engine/core/future.h"
#include "engine/views/build_context.h"

namespace app::UIHelper {

// The desktop has no share sheet: a dialog shows the text with "Copy" (to the clipboard) and
// "Send by e-mail" (a new mail holding the text), and "Close".
void shareLink(engine::BuildContext& context, const std::string& text);

// The mail address that starts a new mail whose body is `text`.
std::string shareMailAddress(const std::string& text);
// Puts the text on the desktop's clipboard; fails when the window's side cannot take it.
engine::Future<void> copyToClipboard(std::string text);

}  // namespace app::UIHelper
