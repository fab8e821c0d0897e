/*
 * Holds the event, the states and the bloc for loading Telegram groups. An event goes to the
 * private handler, which replaces the current state with loading and then with a list, an empty
 * result or an error. The bloc keeps no rows outside its state.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/api/network_helper.h"
#include "app/models/content/social_records.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// Both fields are sent as they stand, under course_id and item_type.
struct LoadTelegram {
  std::string courseId;
  std::string itemType;  // "1" course, "10" folder-level course, "3" test series
  bool operator==(const LoadTelegram&) const = default;
};
using TelegramEvent = std::variant<LoadTelegram>;

struct TelegramInitial {
  bool operator==(const TelegramInitial&) const = default;
};
struct TelegramLoading {
  bool operator==(const TelegramLoading&) const = default;
};
// The bloc emits this only for a list with rows; an empty one becomes NoTelegram.
struct TelegramLoaded {
  std::vector<models::TelegramData> list;
  bool operator==(const TelegramLoaded&) const = default;
};
struct NoTelegram {
  bool operator==(const NoTelegram&) const = default;
};
struct TelegramError {
  std::string message;
  bool operator==(const TelegramError&) const = default;
};
using TelegramState = std::variant<TelegramInitial, TelegramLoading, TelegramLoaded, NoTelegram, TelegramError>;

// The app-wide bloc of the Telegram groups of a course or test series.
class TelegramBloc : public engine::Bloc<TelegramEvent, TelegramState> {
 public:
  explicit TelegramBloc(NetworkHelper network);

 private:
  engine::Future<void> _loadTelegram(LoadTelegram event, engine::Emitter<TelegramState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::TelegramEvent, app::TelegramState);
ENGINE_BLOC_PROVIDER_EXTERN(app::TelegramBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::TelegramBloc);
