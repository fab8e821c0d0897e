/*
 * Declares the class timetable bloc together with its event and states. A load starts with
 * VideoTimetableLoading and ends in one of loaded, no data or error. Between loads the bloc holds
 * no list of its own beyond its current state.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/api/network_helper.h"
#include "app/models/content/media_content_records.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

struct LoadVideoTimetable {
  std::string type;  // "1": the bought courses' classes
  bool operator==(const LoadVideoTimetable&) const = default;
};
using TimetableVideoEvent = std::variant<LoadVideoTimetable>;

struct TimetableInitial {
  bool operator==(const TimetableInitial&) const = default;
};
struct VideoTimetableLoading {
  bool operator==(const VideoTimetableLoading&) const = default;
};
struct VideoTimetableLoaded {
  // Not empty when sent by the bloc, which reports an empty list as VideoTimetableNoData.
  std::vector<models::CourseLiveData> list;
  bool operator==(const VideoTimetableLoaded&) const = default;
};
struct VideoTimetableNoData {
  bool operator==(const VideoTimetableNoData&) const = default;
};
struct VideoTimetableError {
  std::string message;
  bool operator==(const VideoTimetableError&) const = default;
};
using TimetableVideoState =
    std::variant<TimetableInitial, VideoTimetableLoading, VideoTimetableLoaded, VideoTimetableNoData, VideoTimetableError>;

// The app-wide bloc of the live and upcoming classes of the student's bought courses.
class TimetableVideoBloc : public engine::Bloc<TimetableVideoEvent, TimetableVideoState> {
 public:
  // Starts in TimetableInitial and requests nothing until a LoadVideoTimetable event arrives.
  explicit TimetableVideoBloc(NetworkHelper network);

 private:
  // Exceptions from the storage read or the request are caught inside and emitted as
  // VideoTimetableError.
  engine::Future<void> _loadVideoTimetable(LoadVideoTimetable event, engine::Emitter<TimetableVideoState>& emit);

  NetworkHelper network_;
};

}  // namespace app

// Names the same types as the INSTANTIATE lines that close the source file.
ENGINE_BLOC_EXTERN(app::TimetableVideoEvent, app::TimetableVideoState);
ENGINE_BLOC_PROVIDER_EXTERN(app::TimetableVideoBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::TimetableVideoBloc);
