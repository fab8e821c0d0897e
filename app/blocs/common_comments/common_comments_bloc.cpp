/*
 * Follows one comment thread and writes new comments to it. A load event picks the feed or the
 * recorded-video stream, and each database event then carries the thread's whole value, which is
 * parsed anew into a complete list and emitted. Adding a comment emits no list of its own, only a
 * sign that the write went through. Failures on both paths end as an error state with a readable
 * message.
 */
#include "app/blocs/common_comments/common_comments_bloc.h"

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
using namespace comments;

// Null is tested before the type because it stands for a thread without comments, which is no
// fault and is not logged; another value that is no map is.
std::vector<models::CommonCommentData> commentsOfSnapshot(const models::Json& value) {
  std::vector<models::CommonCommentData> list;
  if (value.is_null()) return list;
  if (!value.is_object()) {
    dLog("Error processing snapshotValue: the thread is not a map StackTrace: ");
    return list;
  }
  for (const auto& [key, stored] : value.items()) {
    if (!stored.is_object()) continue;
    // The try sits inside the loop, so one unreadable comment costs only itself and the rest still
    // load.
    try {
      list.push_back(models::CommonCommentData::fromFirebase(key, stored));
    } catch (const models::JsonReadError&) {
      // An unreadable comment is left out without a word.
    }
  }
  models::sortNewestFirst(list);
  return list;
}

CommonCommentsBloc::CommonCommentsBloc() : Bloc(CommonCommentsInitial{}) {
  on<LoadComments>([this](LoadComments event, Emitter<CommonCommentsState>& emit) { return _onLoadComments(std::move(event), emit); });
  on<AddComment>([this](AddComment event, Emitter<CommonCommentsState>& emit) { return _onAddComment(std::move(event), emit); });
}

Future<void> CommonCommentsBloc::_onLoadComments(LoadComments event, Emitter<CommonCommentsState>& emit) {
  emit(CommonCommentsLoading{});
  // Optional because the stream is made inside the try but followed after it. If making it throws,
  // the handler ends with an error state and the empty optional is never dereferenced.
  std::optional<engine::Stream<DatabaseEvent>> thread;
  try {
    FirebaseHelper firebase;
    thread = event.isFeed ? firebase.feedCommentsStream(event.contentId, event.showAll)
                          : firebase.recordedVideoCommentsStream(event.contentId, event.isFolderCourse, event.showAll);
  } catch (...) {
    emit(CommonCommentsError{errorText(std::current_exception())});
    co_return;
  }
  auto following = emit.onEach<DatabaseEvent>(
      std::move(*thread), [&emit](const DatabaseEvent& change) { emit(CommonCommentsLoaded{commentsOfSnapshot(change.snapshot.value())}); },
      [&emit](std::exception_ptr error) {
        dLog("Error in stream: " + errorText(error));
        emit(CommonCommentsError{errorText(error)});
      });
  // Waiting here keeps the coroutine, and with it the emitter both callbacks hold by reference,
  // alive while the thread is followed.
  co_await std::move(following);
}

Future<void> CommonCommentsBloc::_onAddComment(AddComment event, Emitter<CommonCommentsState>& emit) {
  // Blank text ends the handler with no state at all, so neither success nor error is reported.
  if (isBlank(event.text)) co_return;
  try {
    const std::string userId = co_await storage::LocalRepo().getUserId();
    const std::string userName = co_await storage::LocalRepo().getUserName();
    models::CommentDraft draft{.userComment = event.text, .userId = userId, .userName = userName};
    FirebaseHelper firebase;
    if (event.isFeed)
      co_await firebase.addCommentToFeedPost(event.contentId, std::move(draft));
    else
      co_await firebase.addCommentToRecordedVideo(event.contentId, event.isFolderCourse, std::move(draft));
    emit(CommentAdded{});
  } catch (...) {
    emit(CommonCommentsError{errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::comments::CommonCommentsEvent, app::comments::CommonCommentsState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::CommonCommentsBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::CommonCommentsBloc);
