#pragma once

#include <exception>

#include "app/api/network_helper.h"
#include "app/blocs/folder_content/folder_content_types.h"
#include "engine/bloc/bloc.h"

namespace app {

// The one design of the two content-list blocs (a course's first level, and one folder): the
// kept items grow page by page, a search shows its result without replacing them, a refresh
// shows them again with a fresh watch history. `N` names the bloc's own event and state types.

template <class N>
class FolderContentBlocBase : public engine::Bloc<typename N::Event, typename N::State> {
 public:
  using State = typename N::State;
  using Emit = engine::Emitter<State>;

  explicit FolderContentBlocBase(NetworkHelper network);

 protected:
  std::string firstCourseId() const;
  FolderContentList kept(bool isSearch = false) const;
  engine::Future<void> load(FolderQuery query, Emit& emit);
  engine::Future<void> search(FolderQuery query, Emit& emit);
  engine::Future<void> refresh(Emit& emit);

  NetworkHelper network_;
  std::vector<models::CourseRecordData> items_;
  std::vector<std::string> history_;
  bool hasMore_ = true;
};

}  // namespace app
