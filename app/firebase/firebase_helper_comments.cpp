#include "app/firebase/firebase_helper.h"

#include "app/firebase/firebase_nodes.h"
#include "app/firebase/firebase_support.h"
#include "app/models/json.h"

// Comment threads of recorded videos and feed posts, with their replies.
namespace app {
namespace {

using firebase_support::nowMs;
using platform::firebase::DatabaseEvent;
using platform::firebase::DatabaseReference;

engine::Stream<DatabaseEvent> commentsStream(const DatabaseReference& thread, bool all) {
  auto query = thread.orderByChild("postedAt");
  if (!all) query = query.limitToLast(50);
  return query.onValue();
}

engine::Stream<DatabaseEvent> repliesStream(const DatabaseReference& comment) {
  return comment.child(nodes::replies).orderByKey().limitToLast(50).onValue();
}

}  // namespace

DatabaseReference FirebaseHelper::recordedComments(const std::string& videoId, bool isFolderCourse) const {
  // A folder course's video keeps a thread apart from the same video in a classic course.
  return staticDatabaseReference_.child(nodes::recordedComments).child(isFolderCourse ? videoId + "_f" : videoId);
}

engine::Future<void> FirebaseHelper::addCommentToRecordedVideo(std::string videoId, bool isFolderCourse,
                                                               models::CommentDraft comment) {
  return recordedComments(videoId, isFolderCourse).push().set(comment.toRTDB(nowMs()));
}

engine::Stream<DatabaseEvent> FirebaseHelper::recordedVideoCommentsStream(const std::string& videoId, bool isFolderCourse,
                                                                          bool all) {
  return commentsStream(recordedComments(videoId, isFolderCourse), all);
}

engine::Future<void> FirebaseHelper::pushMessagesToRecordedVideoCommentRepoly(std::string commentId, std::string videoId,
                                                                              bool isFolderCourse,
                                                                              models::CommentDraft reply,
                                                                              std::string replyId) {
  return recordedComments(videoId, isFolderCourse)
      .child(commentId)
      .child(nodes::replies)
      .child(replyId)
      .set(reply.toRTDB(nowMs()));
}

engine::Stream<DatabaseEvent> FirebaseHelper::recordedVideoCommentsReplyStream(const std::string& commentId,
                                                                               const std::string& videoId,
                                                                               bool isFolderCourse) {
  return repliesStream(recordedComments(videoId, isFolderCourse).child(commentId));
}

engine::Future<void> FirebaseHelper::addCommentToFeedPost(std::string postId, models::CommentDraft comment) {
  return staticDatabaseReference_.child(nodes::feedComments).child(postId).push().set(comment.toRTDB(nowMs()));
}

engine::Stream<DatabaseEvent> FirebaseHelper::feedCommentsStream(const std::string& postId, bool all) {
  return commentsStream(staticDatabaseReference_.child(nodes::feedComments).child(postId), all);
}

engine::Future<void> FirebaseHelper::addReplyToFeedPostComment(std::string commentId, models::CommentDraft reply,
                                                               std::string postId, std::string replyId) {
  return staticDatabaseReference_.child(nodes::feedComments)
      .child(postId)
      .child(commentId)
      .child(nodes::replies)
      .child(replyId)
      .set(reply.toRTDB(nowMs()));
}

engine::Stream<DatabaseEvent> FirebaseHelper::feedCommentsReplyStream(const std::string& postId,
                                                                      const std::string& commentId) {
  return repliesStream(staticDatabaseReference_.child(nodes::feedComments).child(postId).child(commentId));
}

}  // namespace app
