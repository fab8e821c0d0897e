/*
 * Holds the event, the states and the bloc of the featured videos together. A load event leads to
 * the loading state and then to exactly one of loaded, no videos or error. The bloc's only member
 * is the network helper, so the videos travel in the state and a new load starts from nothing.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/api/network_helper.h"
#include "app/models/catalogue/featured_class_data.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

struct LoadFeaturedClasses {
  // Sent as the query's `start`; an event made without a value asks with "-1".
  std::string start = "-1";
  bool operator==(const LoadFeaturedClasses&) const = default;
};
using FeaturedClassesEvent = std::variant<LoadFeaturedClasses>;

struct FeaturedClassesInitial {
  bool operator==(const FeaturedClassesInitial&) const = default;
};
struct FeaturedClassesLoading {
  bool operator==(const FeaturedClassesLoading&) const = default;
};
// The bloc sends this with a non-empty list; an empty reply gives FeaturedClassesNoVideos.
struct FeaturedClassesLoaded {
  std::vector<models::FeaturedClassData> videos;
  bool operator==(const FeaturedClassesLoaded&) const = default;
};
struct FeaturedClassesNoVideos {
  bool operator==(const FeaturedClassesNoVideos&) const = default;
};
struct FeaturedClassesError {
  // The text that errorText makes of the caught exception.
  std::string message;
  bool operator==(const FeaturedClassesError&) const = default;
};
using FeaturedClassesState = std::variant<FeaturedClassesInitial, FeaturedClassesLoading, FeaturedClassesLoaded,
                                          FeaturedClassesNoVideos, FeaturedClassesError>;

// The institute's featured videos, app-wide.
class FeaturedClassesBloc : public engine::Bloc<FeaturedClassesEvent, FeaturedClassesState> {
 public:
  explicit FeaturedClassesBloc(NetworkHelper network);

 private:
  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::FeaturedClassesEvent, app::FeaturedClassesState);
ENGINE_BLOC_PROVIDER_EXTERN(app::FeaturedClassesBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::FeaturedClassesBloc);
