#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/content/course_record_data.h"
#include "app/models/live/course_live_data.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

struct CourseLiveUpcomingOptions {
  std::string courseId;
  bool isFolderCourse = false;
  std::optional<models::CourseLiveUpcomingData> preloaded{};
  models::AllCourseData course;
};

// The "Live" tab of a course: classes live now and to come and, in a second tab when there are
// any, the previous classes page by page. It loads through the app-wide PurchasedCourseBloc and
// shows only the outcome of its own load.
class CourseLiveUpcoming final : public engine::StatefulView, public CourseLiveUpcomingOptions {
 public:
  explicit CourseLiveUpcoming(CourseLiveUpcomingOptions options) : CourseLiveUpcomingOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The "Live" and "Upcoming" sections, or "No Live/Upcoming" when there is nothing to show.
class LiveUpcoming final : public engine::StatelessView {
 public:
  LiveUpcoming(models::CourseLiveUpcomingData data, std::optional<std::vector<models::CourseRecordData>> previous = {})
      : data(std::move(data)), previous(std::move(previous)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  models::CourseLiveUpcomingData data;
  std::optional<std::vector<models::CourseRecordData>> previous;
};

struct PreviousLiveOptions {
  std::string courseId;
  bool isFolderCourse = false;
  models::CourseLiveUpcomingData data;
  std::vector<models::CourseRecordData> firstPage;
  models::AllCourseData course;
};

// The previous classes: the first page, then one more page each time the list nears its end.
class PreviousLiveUpcomming final : public engine::StatefulView, public PreviousLiveOptions {
 public:
  explicit PreviousLiveUpcomming(PreviousLiveOptions options) : PreviousLiveOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
