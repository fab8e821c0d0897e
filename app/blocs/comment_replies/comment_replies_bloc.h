#pragma once

#include "app/blocs/comment_replies/comment_replies_event.h"
#include "app/blocs/comment_replies/comment_replies_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The 50 latest replies of one comment, followed live; a reply goes to the next free index.
class CommentRepliesBloc : public engine::Bloc<CommentRepliesEvent, CommentRepliesState> {
 public:
  CommentRepliesBloc();

 private:
  engine::Future<void> _onLoadReplies(LoadReplies event, engine::Emitter<CommentRepliesState>& emit);
  engine::Future<void> _onAddReply(AddReply event, engine::Emitter<CommentRepliesState>& emit);
};

// The replies of a snapshot's value (a list with gaps or a map by index), newest first;
// unreadable entries left out, none for any other value.
std::vector<models::CommonCommentReply> repliesOfSnapshot(const models::Json& value);

}  // namespace app

ENGINE_BLOC_EXTERN(app::CommentRepliesEvent, app::CommentRepliesState);
ENGINE_BLOC_PROVIDER_EXTERN(app::CommentRepliesBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::CommentRepliesBloc);
