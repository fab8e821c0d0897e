#pragma once

#include "app/blocs/common_comments/common_comments_event.h"
#include "app/blocs/common_comments/common_comments_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// One comment thread, followed live from the realtime database while the bloc lives; a comment
// written here comes back through the same subscription.
class CommonCommentsBloc : public engine::Bloc<comments::CommonCommentsEvent, comments::CommonCommentsState> {
 public:
  CommonCommentsBloc();

 private:
  engine::Future<void> _onLoadComments(comments::LoadComments event, engine::Emitter<comments::CommonCommentsState>& emit);
  engine::Future<void> _onAddComment(comments::AddComment event, engine::Emitter<comments::CommonCommentsState>& emit);
};

// The comments of a thread's snapshot value, newest first; unreadable entries left out, and an
// empty list for a value that is no map.
std::vector<models::CommonCommentData> commentsOfSnapshot(const models::Json& value);

}  // namespace app

ENGINE_BLOC_EXTERN(app::comments::CommonCommentsEvent, app::comments::CommonCommentsState);
ENGINE_BLOC_PROVIDER_EXTERN(app::CommonCommentsBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::CommonCommentsBloc);
