/*
 * Follows the replies of one comment and posts new ones. LoadReplies opens a database stream and
 * turns each snapshot into a complete list that replaces the one before, while AddReply writes a
 * single reply and confirms it without touching any list. In both, isFeed chooses between the feed
 * post and recorded video paths, and isFolderCourse matters only for the latter.
 */
#include "app/blocs/comment_replies/comment_replies_bloc.h"

#include "app/firebase/firebase_helper.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;
using platform::firebase::DatabaseEvent;

// Null means no replies yet and is not logged; a value of the wrong shape is logged but gives an
// empty list too. Each entry is read in its own try, so one unreadable reply among three still
// leaves two.
std::vector<models::CommonCommentReply> repliesOfSnapshot(const models::Json& value) {
  std::vector<models::CommonCommentReply> list;
  if (value.is_null()) return list;
  const auto entries = models::indexedEntries(value);
  if (!entries) {
    dLog("Error processing replies snapshot: the replies are not a list StackTrace: ");
    return list;
  }
  for (const models::Json* entry : *entries) {
    try {
      list.push_back(models::CommonCommentReply::fromFirebase(*entry));
    } catch (const models::JsonReadError&) {
      // An unreadable reply is left out without a word.
    }
  }
  models::sortNewestFirst(list);
  return list;
}

CommentRepliesBloc::CommentRepliesBloc() : Bloc(CommentRepliesInitial{}) {
  on<LoadReplies>([this](LoadReplies event, Emitter<CommentRepliesState>& emit) { return _onLoadReplies(std::move(event), emit); });
  on<AddReply>([this](AddReply event, Emitter<CommentRepliesState>& emit) { return _onAddReply(std::move(event), emit); });
}

Future<void> CommentRepliesBloc::_onLoadReplies(LoadReplies event, Emitter<CommentRepliesState>& emit) {
  emit(CommentRepliesLoading{});
  // Optional because the stream is obtained inside the try but followed after it. The catch
  // returns, so it holds a stream by the time it is dereferenced.
  std::optional<engine::Stream<DatabaseEvent>> replies;
  try {
    FirebaseHelper firebase;
    replies = event.isFeed ? firebase.feedCommentsReplyStream(event.contentId, event.commentKey)
                           : firebase.recordedVideoCommentsReplyStream(event.commentKey, event.contentId, event.isFolderCourse);
  } catch (...) {
    emit(CommentRepliesError{errorText(std::current_exception())});
    co_return;
  }
  // Both callbacks emit through this handler's emitter, which they hold by reference. A stream
  // error becomes a state here instead of an exception.
  auto following = emit.onEach<DatabaseEvent>(
      std::move(*replies), [&emit](const DatabaseEvent& change) { emit(CommentRepliesLoaded{repliesOfSnapshot(change.snapshot.value())}); },
      [&emit](std::exception_ptr error) {
        dLog("Error in replies stream: " + errorText(error));
        emit(CommentRepliesError{errorText(error)});
      });
  // Keeps the handler open while the stream is followed; returning earlier would leave the
  // callbacks with the emitter of a finished handler.
  co_await std::move(following);
}

Future<void> CommentRepliesBloc::_onAddReply(AddReply event, Emitter<CommentRepliesState>& emit) {
  // Ends without emitting, so the current state stays and no ReplyAdded follows.
  if (isBlank(event.text) || event.commentKey.empty()) co_return;
  try {
    // The author is read from local storage for each reply; if a read throws, nothing is written
    // and the error state follows.
    const std::string userId = co_await storage::LocalRepo().getUserId();
    const std::string userName = co_await storage::LocalRepo().getUserName();
    models::CommentDraft reply{.userComment = event.text, .userId = userId, .userName = userName};
    FirebaseHelper firebase;
    if (event.isFeed)
      co_await firebase.addReplyToFeedPostComment(event.commentKey, std::move(reply), event.contentId);
    else
      co_await firebase.pushMessagesToRecordedVideoCommentRepoly(event.commentKey, event.contentId, event.isFolderCourse,
                                                                 std::move(reply));
    emit(ReplyAdded{});
  } catch (...) {
    emit(CommentRepliesError{errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::CommentRepliesEvent, app::CommentRepliesState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::CommentRepliesBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::CommentRepliesBloc);
