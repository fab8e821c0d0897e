#pragma once

#include <functional>
#include <string>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/content/course_record_data.h"
#include "app/models/downloads/course_wise_download_data.h"

namespace engine {
class BuildContext;
}

namespace app {

// The link the viewer opens once the student has chosen one of an item's two PDFs.
using PdfLinkFor = std::function<std::string(const models::JsonValue& chosen)>;

// What the sheet and the viewer need of an item with two PDFs.
struct PdfChoiceItem {
  models::JsonValue title, id, pdfLink, pdfLink2, saveFlag;
};

// The PDF option sheet for the item's pdf_link and pdf_link2; a choice closes the sheet and opens
// the PDF viewer on the download folder `bucket` with the link `linkFor` gives. A choice on an
// item the student may not open (`choosable` false) does nothing.
void openPdfChoice(engine::BuildContext& context, PdfChoiceItem item, models::CourseWiseDownloadData bucket, PdfLinkFor linkFor,
                   bool choosable = true);
// The same for a course's item, on the course's download folder.
void openPdfChoice(engine::BuildContext& context, models::CourseRecordData item, models::AllCourseData course, PdfLinkFor linkFor);

}  // namespace app
