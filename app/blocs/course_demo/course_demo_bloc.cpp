/*
 * Loads a course's demo items page by page and keeps them between events. The first-page handler
 * sets the course and resets the paging fields, and the next-page handler continues from them.
 * Both compare the course after their wait, because another load can change the shared fields
 * while a request is under way.
 */
#include "app/blocs/course_demo/course_demo_bloc.h"

#include "app/api/network_helper.h"
#include "app/models/json.h"

namespace app {

using engine::Emitter;
using engine::Future;
using models::Json;

CourseDemoBloc::CourseDemoBloc() : Bloc(CourseDemoInitial{}) {
  on<LoadCourseDemoData>([this](LoadCourseDemoData event, Emitter<CourseDemoState>& emit) -> Future<void> {
    emit(CourseDemoLoading{});
    // The list must also be non-empty: after a failed or empty first load, the same course is
    // asked for again.
    if (courseId_ == event.courseId && !items_.empty()) {
      emit(CourseDemoLoaded{items_});
      co_return;
    }
    // Set before the wait, as the checks after it compare against this field to recognise a late
    // reply.
    courseId_ = event.courseId;
    folderWiseCourse_ = event.folderWiseCourse;
    items_.clear();
    start_ = 0;
    hasMore_ = true;
    std::vector<models::CourseRecordData> page;
    try {
      Json query{{"start", "0"}, {"courseid", event.courseId}, {"folder_wise_course", event.folderWiseCourse}};
      page = co_await network_.getCourseDemoContent(std::move(query));
    } catch (...) {
      // Another course's load may have started meanwhile: its list is not this one's to touch.
      if (courseId_ == event.courseId) emit(CourseDemoError{items_});
      co_return;
    }
    if (courseId_ != event.courseId) co_return;  // a late reply for a course no longer shown
    if (page.empty()) {
      emit(CourseDemoNoData{});
      co_return;
    }
    // With a page size of 10, a reply of 10 items leaves hasMore_ true and start_ at 10, while 7
    // items make it false and end the paging.
    if (page.size() < kPageSize) hasMore_ = false;
    start_ += page.size();
    items_.insert(items_.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    emit(CourseDemoLoaded{items_});
  });
  on<LoadMoreCourseDemoData>([this](LoadMoreCourseDemoData, Emitter<CourseDemoState>& emit) -> Future<void> {
    // No wait lies between this test and setting the flag, so a second event arriving during the
    // request returns here instead of fetching the same page twice.
    if (loading_ || !hasMore_) co_return;
    loading_ = true;
    emit(CourseDemoLoading{items_});
    const auto courseId = courseId_;
    try {
      Json query{{"start", std::to_string(start_)},
                 {"courseid", courseId.value_or("")},
                 {"folder_wise_course", folderWiseCourse_.value_or("")}};
      auto page = co_await network_.getCourseDemoContent(std::move(query));
      if (courseId_ == courseId) {
        if (page.size() < kPageSize) hasMore_ = false;
        start_ += page.size();
        items_.insert(items_.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
        emit(CourseDemoLoaded{items_});
      }
    } catch (...) {
      // start_ and items_ are untouched by a failure, so the next attempt asks for the same page.
      if (courseId_ == courseId) emit(CourseDemoError{items_});
    }
    // Cleared after the try, so success, failure and a stale reply all allow the next page again.
    loading_ = false;
  });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::CourseDemoEvent, app::CourseDemoState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::CourseDemoBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::CourseDemoBloc);
