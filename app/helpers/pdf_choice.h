#pragma once

#include <functional>
#include <string>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/content/course_record_data.h"

namespace engine {
class BuildContext;
}

namespace app {

// The link the viewer opens once the student has chosen one of an item's two PDFs.
using PdfLinkFor = std::function<std::string(const models::JsonValue& chosen)>;

// The PDF option sheet for the item's pdf_link and pdf_link2; a choice closes the sheet and opens
// the PDF viewer on the course's download folder with the link `linkFor` gives.
void openPdfChoice(engine::BuildContext& context, models::CourseRecordData item, models::AllCourseData course, PdfLinkFor linkFor);

}  // namespace app
