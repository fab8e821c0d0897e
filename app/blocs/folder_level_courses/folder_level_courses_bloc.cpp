/*
 * Runs the catalogue requests of FolderLevelCoursesBloc. The four list events differ just in the
 * network method and in the state for an empty answer, so their handlers all go through loadList,
 * which emits loading and then one final state, each with the request's tag. A course by id has a
 * handler of its own and carries no tag.
 */
#include "app/blocs/folder_level_courses/folder_level_courses_bloc.h"

#include "app/helpers/error_text.h"
#include "app/models/json.h"

namespace app {

using engine::Emitter;
using engine::Future;
using State = FolderLevelCoursesState;

namespace {

models::Json queryJson(const FolderQuery& query) {
  // Made an object at once, so an empty query is still sent as an object.
  models::Json json = models::Json::object();
  for (const auto& [key, value] : query) json[key] = value;
  return json;
}

}  // namespace

CourseRequestTag tagOf(const FolderLevelCoursesState& state) {
  return std::visit([](const auto& s) -> CourseRequestTag {
    // Checked at compile time for each state type: one that has a tag member is picked up with no
    // change here, one without gives none.
    if constexpr (requires { s.tag; })
      return s.tag;
    else
      return std::nullopt;
  }, state);
}

FolderLevelCoursesBloc::FolderLevelCoursesBloc(NetworkHelper network)
    : Bloc(FolderLevelCoursesInitial{}), network_(std::move(network)) {
  on<LoadFolderCourses>([this](LoadFolderCourses event, Emitter<State>& emit) {
    // The event ends with this call while the load may still be waiting, so query and tag go to
    // loadList by value.
    return loadList(&NetworkHelper::getFolderLevelCourses, std::move(event.query), event.tag, false, emit);
  });
  on<LoadFolderCoursesParent>([this](LoadFolderCoursesParent event, Emitter<State>& emit) {
    return loadList(&NetworkHelper::getFolderLevelCoursesParent, std::move(event.query), event.tag, true, emit);
  });
  on<LoadFreeFolderCourses>([this](LoadFreeFolderCourses event, Emitter<State>& emit) {
    return loadList(&NetworkHelper::getFreeFolderLevelCourses, std::move(event.query), event.tag, false, emit);
  });
  on<LoadFilterFolderCourses>([this](LoadFilterFolderCourses event, Emitter<State>& emit) {
    return loadList(&NetworkHelper::getFilterFolderLevelCourses, std::move(event.query), event.tag, false, emit);
  });
  on<LoadFolderCourseById>([this](LoadFolderCourseById event, Emitter<State>& emit) -> Future<void> {
    emit(FolderLevelCoursesLoading{});
    try {
      models::Json query{{"id", std::move(event.id)}};
      auto course = co_await network_.getFolderCourseById(std::move(query));
      emit(FolderCourseByIdLoaded{std::move(course)});
    } catch (...) {
      // There is no tag to send back, so tagOf gives none for this failure.
      emit(FolderLevelCoursesError{errorText(std::current_exception())});
    }
  });
}

Future<void> FolderLevelCoursesBloc::loadList(Request request, FolderQuery query, CourseRequestTag tag, bool parentLookup,
                                              Emitter<State>& emit) {
  emit(FolderLevelCoursesLoading{tag});
  try {
    auto courses = co_await (network_.*request)(queryJson(query));
    // Only the parent lookup sets parentLookup, so a listener can tell an empty parent answer from
    // an empty list even under the same tag.
    if (!courses.empty())
      emit(FolderLevelCoursesLoaded{std::move(courses), tag});
    else if (parentLookup)
      emit(ParentFolderLevelCoursesNoData{tag});
    else
      emit(FolderLevelCoursesNoData{tag});
  } catch (...) {
    emit(FolderLevelCoursesError{errorText(std::current_exception()), tag});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::FolderLevelCoursesEvent, app::FolderLevelCoursesState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::FolderLevelCoursesBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::FolderLevelCoursesBloc);
