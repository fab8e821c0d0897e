#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/models/downloads/course_wise_download_data.h"

namespace engine {
class BuildContext;
}

namespace app {

// Whether an address is a PDF's: ".pdf" anywhere in it, in small letters (a query value counts,
// ".PDF" does not).
bool isPdfLink(std::string_view link);

// Opens a document's address: a PDF's in the PDF viewer on `bucket`, any other in the in-app web
// page (with its app bar, no side padding).
void openDocumentLink(engine::BuildContext& context, models::CourseWiseDownloadData bucket, std::string title, std::string id,
                      std::string link, std::optional<std::string> saveFlag);

}  // namespace app
