#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/api/network_helper.h"
#include "app/models/content/course_record_data.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

struct LoadCourseDemoData {
  std::string start = "0";
  std::string courseId;
  std::string folderWiseCourse;
  bool operator==(const LoadCourseDemoData&) const = default;
};
struct LoadMoreCourseDemoData {
  bool operator==(const LoadMoreCourseDemoData&) const = default;
};
using CourseDemoEvent = std::variant<LoadCourseDemoData, LoadMoreCourseDemoData>;

using CourseDemoItems = std::vector<models::CourseRecordData>;

struct CourseDemoInitial {
  bool operator==(const CourseDemoInitial&) const = default;
};
struct CourseDemoLoading {  // a first page (no items) or a next page (the items so far)
  CourseDemoItems items;
  bool operator==(const CourseDemoLoading&) const = default;
};
struct CourseDemoLoaded {
  CourseDemoItems items;
  bool operator==(const CourseDemoLoaded&) const = default;
};
struct CourseDemoNoData {
  bool operator==(const CourseDemoNoData&) const = default;
};
struct CourseDemoError {  // the items loaded before the failure stay
  CourseDemoItems items;
  bool operator==(const CourseDemoError&) const = default;
};
using CourseDemoState =
    std::variant<CourseDemoInitial, CourseDemoLoading, CourseDemoLoaded, CourseDemoNoData, CourseDemoError>;

// A course's free sample items, page by page; app-wide, it keeps the last course's items so that
// reopening that course's list shows them without a request.
class CourseDemoBloc : public engine::Bloc<CourseDemoEvent, CourseDemoState> {
 public:
  CourseDemoBloc();

  // A reply of fewer items than this is the last page.
  static constexpr std::size_t kPageSize = 10;

 private:
  NetworkHelper network_;
  std::size_t start_ = 0;
  bool loading_ = false;
  bool hasMore_ = true;
  CourseDemoItems items_;
  std::optional<std::string> courseId_;
  std::optional<std::string> folderWiseCourse_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::CourseDemoEvent, app::CourseDemoState);
ENGINE_BLOC_PROVIDER_EXTERN(app::CourseDemoBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::CourseDemoBloc);
