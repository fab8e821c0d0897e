#pragma once

#include <string>

#include "engine/views/build_context.h"

namespace app::models {
struct FreeCourseItemFields;
}

// Where a free class's buttons lead. Links arrive enciphered and are deciphered on the tap.
namespace app::free_courses {

// Whether a deciphered link is a Vimeo address.
bool isVimeoLink(const std::string& link);
// "Watch ": a Vimeo link in the in-app web page, anything else in the YouTube player.
void watchClass(engine::BuildContext& context, const models::FreeCourseItemFields& item);
// "View PDF": the class's PDF in the PDF viewer, saved under the item's own entry.
void viewClassPdf(engine::BuildContext& context, const models::FreeCourseItemFields& item);

}  // namespace app::free_courses
