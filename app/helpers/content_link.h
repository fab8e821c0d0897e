#pragma once

#include "app/models/content/course_record_data.h"
#include "engine/core/future.h"
#include "engine/views/build_context.h"

namespace app {

// Opens a content item's link (its enciphered file_link), in folder and classic courses alike:
// outside the app when the stored configuration's course section has COURSE_CONTENT_LINK_EXTERNAL
// "1", otherwise in the in-app web page with its app bar and no side margin.
engine::Future<void> openContentLink(engine::BuildContext& context, models::CourseRecordData item);

}  // namespace app
