#pragma once

#include <string>

#include "app/models/content/course_record_data.h"
#include "app/models/downloads/course_wise_download_data.h"
#include "engine/views/view.h"

namespace app {

// The item's PDF in place of a recorded player's lower area: the viewer without its own bar or
// save options, and over its top left a back arrow that closes it (ClosePdfEvent).
engine::ViewRef pdfBelowPlayer(const models::CourseWiseDownloadData& bucket, const models::CourseRecordData& item,
                               const std::string& link);

}  // namespace app
