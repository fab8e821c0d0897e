/*
 * Event, states and bloc for one list that takes no parameters, kept together in a single header.
 * A load moves the state from whatever it was to loading and then to loaded, no data or error;
 * sending the same event again repeats the request.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/api/network_helper.h"
#include "engine/bloc/bloc.h"
#include "engine/core/large_list.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// Carries nothing, so any two compare equal.
struct LoadFreePaidCourse {
  bool operator==(const LoadFreePaidCourse&) const = default;
};
using FreePaidCourseEvent = std::variant<LoadFreePaidCourse>;

struct FreePaidCourseInitial {
  bool operator==(const FreePaidCourseInitial&) const = default;
};
struct FreePaidCourseLoading {
  bool operator==(const FreePaidCourseLoading&) const = default;
};
struct FreePaidCourseLoaded {
  // At least one course when the bloc emits it.
  engine::LargeList<models::AllCourseData> courses;
  bool operator==(const FreePaidCourseLoaded&) const = default;
};
struct FreePaidCourseNoData {
  bool operator==(const FreePaidCourseNoData&) const = default;
};
struct FreePaidCourseError {
  // The text errorText gives for the caught exception.
  std::string message;
  bool operator==(const FreePaidCourseError&) const = default;
};
using FreePaidCourseState = std::variant<FreePaidCourseInitial, FreePaidCourseLoading, FreePaidCourseLoaded,
                                         FreePaidCourseNoData, FreePaidCourseError>;

// The app-wide bloc of the free courses of the paid kind.
class FreePaidCourseBloc : public engine::Bloc<FreePaidCourseEvent, FreePaidCourseState> {
 public:
  explicit FreePaidCourseBloc(NetworkHelper network);

 private:
  NetworkHelper network_;
};

}  // namespace app

// These lines name the same event, state and bloc types as the INSTANTIATE lines that end the
// .cpp, so a change of these types has to be made in both places.
ENGINE_BLOC_EXTERN(app::FreePaidCourseEvent, app::FreePaidCourseState);
ENGINE_BLOC_PROVIDER_EXTERN(app::FreePaidCourseBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::FreePaidCourseBloc);
