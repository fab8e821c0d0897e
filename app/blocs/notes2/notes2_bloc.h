/*
 * Declares the event, states and bloc for the list of notes categories. The event has no
 * parameters, so each load asks for the same list. It ends in the loaded state, in no data with a
 * message ready to show, or in an error without any text.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/api/network_helper.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

struct LoadNotes2CategoriesList {
  bool operator==(const LoadNotes2CategoriesList&) const = default;
};
using Notes2Event = std::variant<LoadNotes2CategoriesList>;

inline constexpr const char* kNoNotesAvailable = "No Notes Available";

struct Notes2Initial {
  bool operator==(const Notes2Initial&) const = default;
};
struct Notes2CategoriesLoading {
  bool operator==(const Notes2CategoriesLoading&) const = default;
};
struct Notes2CategoriesLoaded {
  std::vector<models::Notes2CategoryData> list;
  bool operator==(const Notes2CategoriesLoaded&) const = default;
};
// The bloc emits this without arguments, so the message is the default below.
struct Notes2CategoriesNoData {
  std::string message = kNoNotesAvailable;
  bool operator==(const Notes2CategoriesNoData&) const = default;
};
// Carries no cause: the handler catches every exception and drops its text.
struct Notes2CategoriesError {
  bool operator==(const Notes2CategoriesError&) const = default;
};
using Notes2State = std::variant<Notes2Initial, Notes2CategoriesLoading, Notes2CategoriesLoaded, Notes2CategoriesNoData, Notes2CategoriesError>;

// The app-wide bloc of the notes-PDF categories.
class Notes2Bloc : public engine::Bloc<Notes2Event, Notes2State> {
 public:
  explicit Notes2Bloc(NetworkHelper network);

 private:
  engine::Future<void> _loadCategories(engine::Emitter<Notes2State>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::Notes2Event, app::Notes2State);
ENGINE_BLOC_PROVIDER_EXTERN(app::Notes2Bloc);
ENGINE_BLOC_VIEWS_EXTERN(app::Notes2Bloc);
