#pragma once

#include <functional>
#include <thread>
#include <vector>

#include "engine/core/future.h"
#include "platform/http/http_response.h"

namespace app {

namespace models {
struct AllCourseData;
struct AllCourseResponse;
}  // namespace models

// A course-list reply's records, built on a worker: catalogues run to megabytes, and building
// their records on the UI thread would freeze the window while a list loads.
engine::Future<std::vector<models::AllCourseData>> courseListFromReply(platform::HttpResponse reply);
engine::Future<models::AllCourseResponse> courseResponseFromReply(platform::HttpResponse reply);

// Told the thread each course list is built on; for tests that hold the UI thread free of it.
void setCourseListBuildProbe(std::function<void(std::thread::id)> probe);

}  // namespace app
