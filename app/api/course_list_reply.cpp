/*
 * Turns a course-list reply into typed records by handing the reply and a build step to
 * buildFromOwnedReply. The two builders differ only in whether they keep the whole response or
 * just its data. Each build first reports its thread to an optional probe, which a mutex guards
 * because builds and the setter may run on different threads.
 */
#include "app/api/course_list_reply.h"

#include <mutex>
#include <utility>

#include "app/api/reply_json.h"
#include "app/models/catalogue/all_course_response.h"

namespace app {

namespace {

std::mutex probeMutex;
std::function<void(std::thread::id)> buildProbe;

void tellProbe() {
  // The probe is copied under the lock and called after its release, so a probe that calls
  // setCourseListBuildProbe does not deadlock on the non-recursive mutex.
  std::function<void(std::thread::id)> probe;
  {
    std::lock_guard lock(probeMutex);
    probe = buildProbe;
  }
  if (probe) probe(std::this_thread::get_id());
}

}  // namespace

engine::Future<std::vector<models::AllCourseData>> courseListFromReply(platform::HttpResponse reply) {
  return buildFromOwnedReply(std::move(reply), [](models::Json&& map) {
    tellProbe();
    // The decoded map is moved into the parser, which spares a copy of a large catalogue.
    return models::AllCourseResponse::fromJson(std::move(map)).data;
  });
}

engine::Future<models::AllCourseResponse> courseResponseFromReply(platform::HttpResponse reply) {
  return buildFromOwnedReply(std::move(reply), [](models::Json&& map) {
    tellProbe();
    return models::AllCourseResponse::fromJson(std::move(map));
  });
}

void setCourseListBuildProbe(std::function<void(std::thread::id)> probe) {
  std::lock_guard lock(probeMutex);
  buildProbe = std::move(probe);
}

}  // namespace app
