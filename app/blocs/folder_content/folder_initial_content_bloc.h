/*
 * Gives the first level of a folder course its own event and state types and binds them to the
 * shared content-list base. Screens send a load, search or refresh event; the base does the work
 * and answers with the states declared here. The names struct is the link between the two.
 */
#pragma once

#include <string>
#include <variant>

#include "app/blocs/folder_content/folder_content_bloc_base.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

struct LoadFolderInitialContent {
  // `start` chooses the mode: "0" or "-1" replaces the list, while "20" appends the next page to
  // it.
  FolderQuery query;  // start, course_id, parent_id
  bool operator==(const LoadFolderInitialContent&) const = default;
};
struct FolderInitialContentSearch {
  // The search sends `start` on but does not read it, so "-1" does not empty the kept items here.
  FolderQuery query;  // course_id, parent_id, start "-1", search
  bool operator==(const FolderInitialContentSearch&) const = default;
};
// Has no query, because the bloc shows the items it already keeps.
struct RefreshFolderInitialContent {
  bool operator==(const RefreshFolderInitialContent&) const = default;
};
using FolderInitialContentEvent = std::variant<LoadFolderInitialContent, FolderInitialContentSearch, RefreshFolderInitialContent>;

struct FolderInitialContentDefault {
  bool operator==(const FolderInitialContentDefault&) const = default;
};
struct FolderInitialContentLoading {
  bool operator==(const FolderInitialContentLoading&) const = default;
};
struct FolderInitialContentLoaded {
  // For a search the found items with `isSearch` set, otherwise all pages kept so far.
  FolderContentList list;
  bool operator==(const FolderInitialContentLoaded&) const = default;
};
// Follows an empty first page, an empty search or a refresh with nothing kept. An empty later page
// gives the loaded state again, with `hasMore` false.
struct FolderInitialContentNoData {
  bool operator==(const FolderInitialContentNoData&) const = default;
};
struct FolderInitialContentError {
  std::string message;
  bool operator==(const FolderInitialContentError&) const = default;
};
using FolderInitialContentState = std::variant<FolderInitialContentDefault, FolderInitialContentLoading, FolderInitialContentLoaded,
                                               FolderInitialContentNoData, FolderInitialContentError>;

// The base looks up each of these aliases by name. Load and Search must have a `query`, Loaded
// must be built from a FolderContentList and Error from a text; the other states are made without
// arguments.
struct FolderInitialContentNames {
  using Event = FolderInitialContentEvent;
  using State = FolderInitialContentState;
  using Initial = FolderInitialContentDefault;
  using Loading = FolderInitialContentLoading;
  using Loaded = FolderInitialContentLoaded;
  using NoData = FolderInitialContentNoData;
  using Error = FolderInitialContentError;
  using Load = LoadFolderInitialContent;
  using Search = FolderInitialContentSearch;
  using Refresh = RefreshFolderInitialContent;
};

// The first level of a folder course (its Content tab or a VOD tab): one per screen.
class FolderInitialContentBloc : public FolderContentBlocBase<FolderInitialContentNames> {
 public:
  explicit FolderInitialContentBloc(NetworkHelper network);
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::FolderInitialContentEvent, app::FolderInitialContentState);
ENGINE_BLOC_PROVIDER_EXTERN(app::FolderInitialContentBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::FolderInitialContentBloc);
