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

struct LoadFeed {
  std::string start;  // "-1": the feed is not paged
  std::string courseId;  // "" the home's feed, "-1" the drawer's, else a course's
  bool operator==(const LoadFeed&) const = default;
};
using FeedEvent = std::variant<LoadFeed>;

struct FeedInitial {
  bool operator==(const FeedInitial&) const = default;
};
struct FeedLoading {
  bool operator==(const FeedLoading&) const = default;
};
struct FeedLoaded {
  std::vector<models::FeedData> list;
  bool sharing = false;  // the configuration's "ENABLE_FEEDS_SHARING" is "1"
  bool operator==(const FeedLoaded&) const = default;
};
struct FeedNoData {
  bool operator==(const FeedNoData&) const = default;
};
struct FeedError {
  std::string message;
  bool operator==(const FeedError&) const = default;
};
using FeedState = std::variant<FeedInitial, FeedLoading, FeedLoaded, FeedNoData, FeedError>;

// The app-wide bloc of the institute's posts, shared by every feed page and tab.
class FeedBloc : public engine::Bloc<FeedEvent, FeedState> {
 public:
  explicit FeedBloc(NetworkHelper network);

 private:
  engine::Future<void> _loadFeed(LoadFeed event, engine::Emitter<FeedState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::FeedEvent, app::FeedState);
ENGINE_BLOC_PROVIDER_EXTERN(app::FeedBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::FeedBloc);
