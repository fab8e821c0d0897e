/*
 * Stores and streams comment threads for recorded videos and feed posts, both through the same
 * helpers. A comment is pushed under a generated key, while replies are kept below their comment
 * under running indexes. Since an index depends on what is already stored, replies are added in a
 * transaction, and the reply streams read the same node in key order. The public methods differ
 * only in the path they build.
 */
#include "app/firebase/firebase_helper.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <stdexcept>

#include "app/firebase/firebase_nodes.h"
#include "app/firebase/firebase_support.h"
#include "app/models/json.h"

// Comment threads of recorded videos and feed posts, with their replies.
namespace app {
namespace {

using firebase_support::nowMs;
using platform::firebase::DatabaseEvent;
using platform::firebase::DatabaseReference;

// `all` lifts the limit; otherwise only the 50 latest comments are followed.
engine::Stream<DatabaseEvent> commentsStream(const DatabaseReference& thread, bool all) {
  auto query = thread.orderByChild("postedAt");
  if (!all) query = query.limitToLast(50);
  return query.onValue();
}

// Takes the comment's node and steps down to its replies itself, whereas appendReply expects the
// replies node. Index keys sort as numbers in the database, so 10 follows 9 and the last 50 are
// the newest.
engine::Stream<DatabaseEvent> repliesStream(const DatabaseReference& comment) {
  return comment.child(nodes::replies).orderByKey().limitToLast(50).onValue();
}

// The index after the highest one stored, 0 for none. The database hands a node keyed 0..n back
// as a list when it is mostly filled and as a map otherwise; keys that are not indexes are no
// replies of this thread.
std::int64_t nextFreeIndex(const models::Json& replies) {
  if (replies.is_array()) return static_cast<std::int64_t>(replies.size());
  std::int64_t next = 0;
  for (const auto& [key, value] : replies.items()) {
    std::int64_t index = -1;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
    // The whole key must be a plain index: "3a" stops early, "-1" is negative and "03" does not
    // print back the same. Keys "0", "4" and "note" give 5; gaps are not refilled, so a new reply
    // sorts last.
    if (error == std::errc() && end == key.data() + key.size() && index >= 0 && std::to_string(index) == key)
      next = std::max(next, index + 1);
  }
  return next;
}

// Reaches whoever awaits the reply when the transaction ends without a commit.
class RepliesNotAList : public std::runtime_error {
 public:
  RepliesNotAList() : std::runtime_error("the comment's replies are not a list") {}
};

// Appends in one transaction on the replies node, retried when another reply lands first, so
// that two students replying at once both keep their reply.
engine::Future<void> appendReply(DatabaseReference replies, models::Json reply) {
  // The function may run several times, so it copies `reply` rather than moving it and works only
  // from the value it is handed.
  std::function<std::optional<models::Json>(const models::Json&)> append =
      [reply](const models::Json& current) -> std::optional<models::Json> {
    if (current.is_null()) return models::Json::array({reply});
    if (current.is_array()) {
      models::Json next = current;
      next.push_back(reply);
      return next;
    }
    // A plain text or number is not overwritten: returning nothing gives up the transaction, which
    // surfaces below as RepliesNotAList.
    if (!current.is_object()) return std::nullopt;
    models::Json next = current;
    // A map keeps its existing keys, also those that are not indexes: with "0" and "5" stored, the
    // reply goes to "6".
    next[std::to_string(nextFreeIndex(current))] = reply;
    return next;
  };
  const auto result = co_await replies.runTransaction(std::move(append));
  if (!result.committed) throw RepliesNotAList();
}

}  // namespace

// Video 12 has its thread at "12", or "12_f" in a folder course. Writers and streams must both
// come through here, or they would use different threads.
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

// The reply's time is taken before the transaction starts, so a retry changes its index but not
// its time.
engine::Future<void> FirebaseHelper::pushMessagesToRecordedVideoCommentRepoly(std::string commentId, std::string videoId,
                                                                              bool isFolderCourse,
                                                                              models::CommentDraft reply) {
  return appendReply(recordedComments(videoId, isFolderCourse).child(commentId).child(nodes::replies),
                     reply.toRTDB(nowMs()));
}

engine::Stream<DatabaseEvent> FirebaseHelper::recordedVideoCommentsReplyStream(const std::string& commentId,
                                                                               const std::string& videoId,
                                                                               bool isFolderCourse) {
  return repliesStream(recordedComments(videoId, isFolderCourse).child(commentId));
}

// The generated key is unique, so simultaneous comments need no transaction, unlike replies.
engine::Future<void> FirebaseHelper::addCommentToFeedPost(std::string postId, models::CommentDraft comment) {
  return staticDatabaseReference_.child(nodes::feedComments).child(postId).push().set(comment.toRTDB(nowMs()));
}

engine::Stream<DatabaseEvent> FirebaseHelper::feedCommentsStream(const std::string& postId, bool all) {
  return commentsStream(staticDatabaseReference_.child(nodes::feedComments).child(postId), all);
}

// The comment id comes first and the post id last, the reverse of feedCommentsReplyStream. Both
// are strings, so swapped arguments would compile and address another node.
engine::Future<void> FirebaseHelper::addReplyToFeedPostComment(std::string commentId, models::CommentDraft reply,
                                                               std::string postId) {
  return appendReply(staticDatabaseReference_.child(nodes::feedComments).child(postId).child(commentId).child(nodes::replies),
                     reply.toRTDB(nowMs()));
}

engine::Stream<DatabaseEvent> FirebaseHelper::feedCommentsReplyStream(const std::string& postId,
                                                                      const std::string& commentId) {
  return repliesStream(staticDatabaseReference_.child(nodes::feedComments).child(postId).child(commentId));
}

}  // namespace app
