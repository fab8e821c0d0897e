/*
 * Declares the load event, the states it leads to and the bloc between them. A load passes through
 * the loading state and ends in loaded, no data or error. Of these only the loaded state says
 * which course it belongs to.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/api/network_helper.h"
#include "app/models/catalogue/instructor_response_model.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// Both fields are sent as they stand in the query, as course_id and folder_wise_course.
struct LoadInstructorsEvent {
  std::string courseId;
  std::string folderWiseCourse;
  bool operator==(const LoadInstructorsEvent&) const = default;
};
using InstructorsEvent = std::variant<LoadInstructorsEvent>;

struct InstructorsInitialState {
  bool operator==(const InstructorsInitialState&) const = default;
};
struct InstructorsLoadingState {
  bool operator==(const InstructorsLoadingState&) const = default;
};
// Emitted only for a non-empty list, so a view may rely on at least one instructor.
struct InstructorsLoadedState {
  std::vector<models::InstructorDataModel> instructors;
  std::string courseId;  // whose request this answers: a screen shows only its own course's
  bool operator==(const InstructorsLoadedState&) const = default;
};
// The request succeeded with an empty list; a failed one gives InstructorsErrorState.
struct InstructorsNoDataState {
  bool operator==(const InstructorsNoDataState&) const = default;
};
struct InstructorsErrorState {
  std::string message;
  bool operator==(const InstructorsErrorState&) const = default;
};
using InstructorsState = std::variant<InstructorsInitialState, InstructorsLoadingState, InstructorsLoadedState,
                                      InstructorsNoDataState, InstructorsErrorState>;

// A course's instructors, app-wide; each load replaces what it held.
class InstructorsBloc : public engine::Bloc<InstructorsEvent, InstructorsState> {
 public:
  explicit InstructorsBloc(NetworkHelper network);

 private:
  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::InstructorsEvent, app::InstructorsState);
ENGINE_BLOC_PROVIDER_EXTERN(app::InstructorsBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::InstructorsBloc);
