/*
 * Gives a single folder's list its own event and state types and binds them to the shared
 * content-list base. Load, search and refresh are handled by the base through the names struct,
 * while the bloc itself handles the two further events. All of them answer through the same five
 * states, and those that show the list take it from the items the base keeps.
 */
#pragma once

#include <string>
#include <variant>

#include "app/blocs/folder_content/folder_content_bloc_base.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

struct LoadSubFolderContent {
  // A `start` of "0" or "-1" begins the folder's list anew, so opening another folder must use one
  // of them, or its items are added to the previous folder's.
  FolderQuery query;  // start, course_id, parent_id[, type]
  bool operator==(const LoadSubFolderContent&) const = default;
};
struct FolderContentSearch {
  // The result is shown but not kept, so a refresh afterwards brings the folder's own list back.
  FolderQuery query;  // course_id, parent_id, start "-1", search
  bool operator==(const FolderContentSearch&) const = default;
};
// Shows the kept items with a newly read history, without storing that history.
struct RefreshSubFolderContent {
  bool operator==(const RefreshSubFolderContent&) const = default;
};
// Sent after a video of the course was marked (in)complete.
struct ReloadWatchHistory {
  // Unlike a refresh it stores the new history and sends no loading state first.
  bool operator==(const ReloadWatchHistory&) const = default;
};
// Answered by a loading state and then an error with an empty message.
struct OnBackButtonContentFolderEvent {
  bool operator==(const OnBackButtonContentFolderEvent&) const = default;
};
using SubFolderContentEvent = std::variant<LoadSubFolderContent, FolderContentSearch, RefreshSubFolderContent, ReloadWatchHistory,
                                           OnBackButtonContentFolderEvent>;

struct FolderCoursesContentFoldersInitial {
  bool operator==(const FolderCoursesContentFoldersInitial&) const = default;
};
struct SubFolderContentLoading {
  bool operator==(const SubFolderContentLoading&) const = default;
};
struct SubFolderContentLoaded {
  FolderContentList list;
  bool operator==(const SubFolderContentLoaded&) const = default;
};
// Means that a first page, a search or a refresh had nothing to show; the end of a longer list is
// told by `hasMore` instead.
struct SubFolderContentNoData {
  bool operator==(const SubFolderContentNoData&) const = default;
};
struct SubFolderContentError {
  // May be empty, and has a prefix of its own when reloading the watch history failed.
  std::string message;
  bool operator==(const SubFolderContentError&) const = default;
};
using SubFolderContentState = std::variant<FolderCoursesContentFoldersInitial, SubFolderContentLoading, SubFolderContentLoaded,
                                           SubFolderContentNoData, SubFolderContentError>;

// Lists only what the base itself uses, so the two further events appear in the Event variant but
// have no alias here.
struct SubFolderContentNames {
  using Event = SubFolderContentEvent;
  using State = SubFolderContentState;
  using Initial = FolderCoursesContentFoldersInitial;
  using Loading = SubFolderContentLoading;
  using Loaded = SubFolderContentLoaded;
  using NoData = SubFolderContentNoData;
  using Error = SubFolderContentError;
  using Load = LoadSubFolderContent;
  using Search = FolderContentSearch;
  using Refresh = RefreshSubFolderContent;
};

// One folder's list. The app-wide instance serves every sub-folder screen, one live at a time.
class SubFolderContentBloc : public FolderContentBlocBase<SubFolderContentNames> {
 public:
  explicit SubFolderContentBloc(NetworkHelper network);
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::SubFolderContentEvent, app::SubFolderContentState);
ENGINE_BLOC_PROVIDER_EXTERN(app::SubFolderContentBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::SubFolderContentBloc);
