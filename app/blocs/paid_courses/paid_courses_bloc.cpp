#include "app/blocs/paid_courses/paid_courses_bloc.h"

#include "app/helpers/error_text.h"
#include "app/models/config/configuration_model.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;
using State = PaidCoursesState;

namespace {

// The course section's EXPIRY_DATE_ENABLED, "0" without a stored configuration or value.
Future<std::string> expiryFlag() {
  storage::LocalRepo repo;
  auto configuration = co_await repo.getConfiguration();
  if (!configuration) co_return "0";
  co_return configuration->courseRemoteConfig.EXPIRY_DATE_ENABLED.value_or("0");
}

// A list held in memory is read at once; the stored copy still answers on a later turn, after
// the network load added with it has started, so its list is not covered by that load's state.
Future<void> storeTurn() { return engine::delay(engine::Duration::zero()); }

models::Json queryOf(const models::JsonValue& query) {
  return query.json().is_object() ? query.json() : models::Json::object();
}

}  // namespace

PaidCoursesBloc::PaidCoursesBloc(NetworkHelper network) : Bloc(PaidCoursesInitial{}), network_(std::move(network)) {
  on<LoadAllCourses>([this](LoadAllCourses event, Emitter<State>& emit) -> Future<void> {
    emit(AllCoursesLoading{});
    try {
      auto courses = co_await network_.getAllCourse(queryOf(event.query));
      if (courses.empty())
        emit(NoCourses{event.tag});
      else
        emit(AllCoursesLoaded{std::move(courses), event.tag});
    } catch (...) {
      emit(CourseError{errorText(std::current_exception()), event.tag});
    }
  });
  on<LoadMyCourses>([this](LoadMyCourses, Emitter<State>& emit) -> Future<void> {
    emit(MyCoursesLoading{});
    try {
      storage::LocalRepo repo;
      auto userId = co_await repo.getUserId();
      models::Json query{{"userid", std::move(userId)}};
      auto courses = co_await network_.getMyCourse(std::move(query));
      auto flag = co_await expiryFlag();
      ++myCoursesAnswers_;
      if (courses.empty())
        emit(NoCourses{});
      else
        emit(MyCoursesLoaded{std::move(courses), std::move(flag)});
    } catch (...) {
      ++myCoursesAnswers_;
      emit(CourseError{errorText(std::current_exception())});
    }
  });
  // The stored copies fail loudly: an unreadable store goes to the error reporting.
  on<LoadAllCoursesCache>([](LoadAllCoursesCache, Emitter<State>& emit) -> Future<void> {
    emit(AllCoursesLoading{});
    co_await storeTurn();
    storage::LocalRepo repo;
    auto courses = co_await repo.getAllCourses();
    emit(AllCoursesLoaded{std::move(courses)});
  });
  on<LoadMyCoursesCache>([this](LoadMyCoursesCache, Emitter<State>& emit) -> Future<void> {
    emit(MyCoursesLoading{});
    const int answersBefore = myCoursesAnswers_;
    co_await storeTurn();
    storage::LocalRepo repo;
    auto courses = co_await repo.getMyCourses();
    auto flag = co_await expiryFlag();
    // The network answered meanwhile (a refused connection answers at once): its list, or its
    // failure, is newer than the stored copy, which must not cover it.
    if (myCoursesAnswers_ != answersBefore) co_return;
    emit(MyCoursesLoaded{std::move(courses), std::move(flag)});
  });
  on<LoadSubCategories>([this](LoadSubCategories event, Emitter<State>& emit) {
    return loadSubCategories(models::Json{{"exam", std::move(event.exam)}}, emit);
  });
  on<LoadPC3FilterCourses>([this](LoadPC3FilterCourses event, Emitter<State>& emit) {
    return loadSubCategories(queryOf(event.query), emit);
  });
  on<LoadCourseById>([this](LoadCourseById event, Emitter<State>& emit) -> Future<void> {
    emit(CoursesLoading{});
    try {
      models::Json query{{"id", std::move(event.id)}};
      auto courses = co_await network_.getCourseById(std::move(query));
      emit(CourseByIdLoaded{std::move(courses)});
    } catch (...) {
      emit(CourseError{errorText(std::current_exception())});
    }
  });
  on<LoadCourseByModel>([](LoadCourseByModel event, Emitter<State>& emit) -> Future<void> {
    emit(CourseByIdLoaded{{std::move(event.course)}});
    co_return;
  });
}

Future<void> PaidCoursesBloc::loadSubCategories(models::Json query, Emitter<State>& emit) {
  emit(CoursesLoading{});
  try {
    auto subCategories = co_await network_.getCourseSubCategories(std::move(query));
    if (subCategories.empty())
      emit(NoSubCategories{});
    else
      emit(SubCategoriesLoaded{std::move(subCategories)});
  } catch (...) {
    emit(CourseError{errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::PaidCoursesEvent, app::PaidCoursesState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::PaidCoursesBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::PaidCoursesBloc);
