/*
 * Checks whether a player may show its video and reports how long it was watched. Each event
 * carries a player id, and each state emitted for it carries the same id back. onChange files
 * every new state under that id, and answerFor reads it from there even after another player's
 * state has become the current one.
 */
#include "app/blocs/recorded_player/recorded_player_bloc.h"

#include <atomic>

#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;
using models::Json;
using State = RecordedPlayerState;

// Compiles only while every state in the variant has a playerId, so a new state needs one too.
std::uint64_t playerIdOf(const RecordedPlayerState& state) {
  return std::visit([](const auto& s) { return s.playerId; }, state);
}

std::uint64_t RecordedPlayerBloc::newPlayerId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// The pointer leads into answers_: a later state for the same player overwrites what it shows, and
// dropping the entry leaves it dangling. Read it at once rather than keeping it.
const RecordedPlayerState* RecordedPlayerBloc::answerFor(std::uint64_t playerId) const {
  const auto found = answers_.find(playerId);
  return found == answers_.end() ? nullptr : &found->second;
}

void RecordedPlayerBloc::onChange(const RecordedPlayerState& current, const RecordedPlayerState& next) {
  Bloc::onChange(current, next);
  // Keeps one entry per player, the latest. With ids 1 to 8 stored, id 9 makes nine entries and 1
  // is dropped; a late state for 1 is then added and removed again at once.
  answers_.insert_or_assign(playerIdOf(next), next);
  // Ids only grow, so the first is the oldest.
  if (answers_.size() > kAnswersKept) answers_.erase(answers_.begin());
}

RecordedPlayerBloc::RecordedPlayerBloc(NetworkHelper network) : Bloc(RecordedPlayerInitial{}), network_(std::move(network)) {
  on<CheckVideoRestriction>([this](CheckVideoRestriction event, Emitter<State>& emit) -> Future<void> {
    // Replaces an earlier answer for this player, so that answerFor does not return it while the
    // new check runs.
    emit(RecordedPlayerInitial{event.playerId});
    try {
      storage::LocalRepo repo;
      const std::string userId = co_await repo.getUserId();
      // The video's id is sent as live_course_id here but as video_id in the watch-time report.
      Json query{{"user_id", userId},
                 {"course_id", event.courseId},
                 {"live_course_id", event.videoId},
                 {"ytFlag", event.ytFlag},
                 {"folder_wise_course", event.isFolderWise ? "1" : "0"}};
      auto reply = co_await network_.checkVideoRestriction(std::move(query));
      emit(CanViewVideo{std::move(reply.data), event.playerId});
    } catch (...) {
      dLog("checkVideoRestriction - " + errorText(std::current_exception()));
      emit(LimitExceeded{event.playerId});
    }
  });
  on<ViewVideoWithoutRestriction>([](ViewVideoWithoutRestriction event, Emitter<State>& emit) -> Future<void> {
    // Grants viewing without a request; the zero views left are a filler here, not a used-up
    // limit.
    emit(CanViewVideo{{.timeLeft = "", .videoViewsLeft = 0}, event.playerId});
    co_return;
  });
  on<UpdateVideoWatchTime>([this](UpdateVideoWatchTime event, Emitter<State>& emit) -> Future<void> {
    emit(RecordedPlayerInitial{event.playerId});
    try {
      storage::LocalRepo repo;
      const std::string userId = co_await repo.getUserId();
      Json body{{"user_id", userId},
                {"course_id", event.courseId},
                {"video_id", event.videoId},
                {"ytFlag", event.ytFlag},
                {"watch_time", event.watchTime},
                {"current_position", event.currentPosition},
                {"folder_wise_course", event.folderWiseCourse}};
      co_await network_.updateVideoWatchTime(std::move(body));
      emit(VideoWatchTimeUpdated{event.playerId});
    } catch (...) {
      dLog("updateVideoWatchTime - " + errorText(std::current_exception()));
      emit(LimitExceeded{event.playerId});
    }
  });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::RecordedPlayerEvent, app::RecordedPlayerState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::RecordedPlayerBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::RecordedPlayerBloc);
