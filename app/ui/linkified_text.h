#pragma once

#include <string>

#include "engine/views/build_context.h"
#include "engine/views/text_style.h"

namespace app {

// Text with its e-mail, web, WhatsApp and telephone links drawn in blue without underline; a
// tap on a link opens it (UIHelper::openLinks). `context` must outlive the view (the page's).
engine::ViewRef linkifiedText(engine::BuildContext& context, const std::string& text, engine::TextStyle style);

// Opens a link the way chat and notification texts do; an empty address does nothing.
void openTappedLink(engine::BuildContext& context, const std::string& url);

}  // namespace app
