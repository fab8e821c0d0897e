#include "app/firebase/firebase_helper.h"

#include "app/firebase/firebase_nodes.h"
#include "app/firebase/firebase_support.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

// Live classes: comments and chat switches, viewer presence and hand raising.
namespace app {
namespace {

using namespace firebase_support;
using platform::firebase::DatabaseEvent;
using platform::firebase::DatabaseReference;
using platform::firebase::DataSnapshot;
using platform::firebase::Query;

Query liveComments(const DatabaseReference& node, std::optional<std::int64_t> startPostedAt) {
  auto query = node.orderByChild("postedAt");
  if (startPostedAt) query = query.startAt(*startPostedAt);  // inclusive, unlike the room chat
  return query.limitToLast(30);
}

// The live class's database (the dynamic reference) holds its hand raises: requests, their
// status and the call the institute opens, so that a request and its answer are never in two
// databases while a linked course is open.
DatabaseReference handRaiseOf(const DatabaseReference& root, const std::string& liveId) {
  return root.child(nodes::data).child(nodes::handRaise).child(segment(liveId));
}

engine::Future<std::string> currentCallText(DatabaseReference root, std::string liveId, std::string field) {
  const models::SignInData user = co_await signedInUser();
  const DataSnapshot value =
      co_await handRaiseOf(root, liveId).child(nodes::currentLiveCall).child(user.userid).child(field).get();
  if (!value.value().is_string()) throw models::JsonReadError("\"" + field + "\": no call is open for this student");
  co_return value.value().get<std::string>();
}

// The removal when this client goes offline is registered on arrival too, so a client that
// quits without closing the player leaves no viewer behind.
engine::Future<void> setPresence(DatabaseReference root, std::string liveId, bool watching) {
  const models::SignInData user = co_await signedInUser();
  const DatabaseReference entry = root.child(nodes::liveViewData).child(segment(liveId)).child(user.userid);
  entry.onDisconnect().remove();
  if (watching)
    co_await entry.set(models::Json(true));
  else
    co_await entry.remove();
}

}  // namespace

void FirebaseHelper::sendLiveClassComment(const std::string& liveId, const models::LiveCommentModel& comment) {
  runLogged(dynamicDatabaseReference_.child(nodes::youtubedata).child(segment(liveId)).push().set(comment.toJson()),
            "Error sending live comment: ");
}

Query FirebaseHelper::getStudentsLiveComments(const std::string& liveId, std::optional<std::int64_t> startPostedAt) {
  return liveComments(dynamicDatabaseReference_.child(nodes::youtubedata).child(segment(liveId)), startPostedAt);
}

Query FirebaseHelper::getAdminLiveComments(const std::string& liveId, std::optional<std::int64_t> startPostedAt) {
  return liveComments(dynamicDatabaseReference_.child(nodes::adminMessages).child(segment(liveId)), startPostedAt);
}

Query FirebaseHelper::getPinnedStudentMessages(const std::string& liveId) {
  return dynamicDatabaseReference_.child(nodes::youtubedata).child(segment(liveId)).orderByChild("pinstatus").equalTo("1");
}

Query FirebaseHelper::getPinnedAdminMessages(const std::string& liveId) {
  return dynamicDatabaseReference_.child(nodes::adminMessages).child(segment(liveId)).orderByChild("pinstatus").equalTo("1");
}

engine::Stream<DatabaseEvent> FirebaseHelper::getLiveChatStatus(const std::string& liveId) {
  return dynamicDatabaseReference_.child(nodes::chatSwitcher).child(segment(liveId)).onValue();
}

engine::Stream<DatabaseEvent> FirebaseHelper::getLiveChatPrivacyStatus(const std::string& liveId) {
  return dynamicDatabaseReference_.child(nodes::data).child(nodes::liveChatSwitcher).child(segment(liveId)).onValue();
}

// A class without a key has no place of its own: its mark would land beside every class's.
void FirebaseHelper::addLiveUser(const std::string& liveId) {
  if (liveId.empty()) return;
  runLogged(setPresence(dynamicDatabaseReference_, liveId, true), "Error adding live viewer: ");
}

void FirebaseHelper::removeLiveUser(const std::string& liveId) {
  if (liveId.empty()) return;
  runLogged(setPresence(dynamicDatabaseReference_, liveId, false), "Error removing live viewer: ");
}

engine::Future<std::optional<std::string>> FirebaseHelper::raiseHand(std::string liveId) {
  const models::SignInData user = co_await signedInUser();
  models::Json request = models::Json::object();
  request["created_at"] = nowMs();
  request["request_status"] = "Pending";
  request["room_id"] = "";
  request["user_id"] = user.userid;
  request["user_name"] = user.name;
  request["voice_call_token"] = "";
  const DatabaseReference entry = handRaiseOf(dynamicDatabaseReference_, liveId).child(nodes::users).push();
  const std::optional<std::string> key = entry.key();
  if (!key) co_return std::nullopt;
  // The store applies its writes in issue order, so the key is kept before anything else runs.
  storage::LocalRepo().setLiveClassHandRaiseKey(liveId, *key);
  // Waited for: the teachers see the hand only once it is written, so a failed write is a
  // failed request rather than a "requested" state nobody will answer.
  co_await entry.set(std::move(request));
  co_return key;
}

engine::Stream<DatabaseEvent> FirebaseHelper::raiseHandStream(const std::string& liveId, const std::string& requestKey) {
  return handRaiseOf(dynamicDatabaseReference_, liveId).child(nodes::users).child(segment(requestKey)).child("request_status").onValue();
}

engine::Stream<DatabaseEvent> FirebaseHelper::handRaiseMuteStream(const std::string& liveId,
                                                                  const std::string& requestKey) {
  return handRaiseOf(dynamicDatabaseReference_, liveId).child(nodes::users).child(segment(requestKey)).child("is_admin_muted").onValue();
}

engine::Future<void> FirebaseHelper::endHandRaiseCall(std::string liveId, std::string requestKey) {
  return handRaiseOf(dynamicDatabaseReference_, liveId)
      .child(nodes::users)
      .child(segment(requestKey))
      .child("request_status")
      .set(models::Json("Ended"));
}

engine::Future<std::string> FirebaseHelper::getHandraiseRoomId(std::string liveId) {
  return currentCallText(dynamicDatabaseReference_, std::move(liveId), "room_id");
}

engine::Future<std::string> FirebaseHelper::getHandraiseVoiceCallToken(std::string liveId) {
  return currentCallText(dynamicDatabaseReference_, std::move(liveId), "voice_call_token");
}

}  // namespace app
