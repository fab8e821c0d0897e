#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/firebase/chat_file_upload.h"
#include "app/models/chat/chat_data.h"
#include "app/models/chat/comment_draft.h"
#include "app/models/chat/group_chat_room_model.h"
#include "app/models/live/live_comment_model.h"
#include "engine/core/future.h"
#include "engine/core/stream.h"
#include "platform/firebase/database/firebase_database.h"

namespace engine {
class BuildContext;
}

namespace app {

// The app's gateway to the realtime database. A handle is light: it takes both root references
// from the flavor's addresses when it is made and never re-reads them, so code that must follow
// an address change makes a new handle. It owns no subscription.
class FirebaseHelper {
 public:
  FirebaseHelper();

  // ---- Help chat
  // The newest 100 messages; with `endAt`, the 50 just before it (older pages).
  engine::Stream<platform::firebase::DatabaseEvent> chatStream(std::string userId,
                                                                std::optional<std::int64_t> endAt = std::nullopt);
  // Raises the institute's unread count by a server-side increment; errors are only logged.
  engine::Future<void> updateUnreadNode(std::string text, std::int64_t postedAt, std::string userId);
  // Names the help chat after the student when it has no name yet; not waited for.
  void setUserDetails();

  // ---- Sending messages: to the course room `roomId` when `isGroupChat`, else to the help chat
  // A text; a help-chat text also raises the unread count. Completes when written.
  engine::Future<void> onSendButtonPressed(std::string text, bool isFolderCourse, bool isGroupChat, std::string roomId);
  // A picture from the gallery (nothing is sent when the student cancels) and a recorded audio
  // file: uploaded, then sent. A failed upload (already shown to the student) fails the future and
  // nothing is sent. `context` must outlive the future: callers tie it to their view's lifetime.
  engine::Future<void> onImageUploadButtonPressed(engine::BuildContext& context, bool isFolderCourse, bool isGroupChat,
                                                  std::string roomId);
  engine::Future<void> onAudioUploadButtonPressed(engine::BuildContext& context, std::string filePath, bool isFolderCourse,
                                                  bool isGroupChat, std::string roomId);

  // ---- Course group rooms
  engine::Future<std::vector<models::GroupChatRoomModel>> getChatRooms(std::string courseId, bool isFolderCourse);
  engine::Future<std::vector<models::GroupChatRoomModel>> setGeneralRoom(std::string courseId, bool isFolderCourse);
  // The 20 messages before `endAtTimestamp` (or the newest 20), oldest first.
  engine::Future<std::vector<models::ChatData>> fetchGroupChatMessages(
      bool isFolderCourse, std::string roomId, std::optional<std::int64_t> endAtTimestamp = std::nullopt);
  // Every message after `lastPostedAt`, as value events.
  engine::Stream<platform::firebase::DatabaseEvent> groupChatRealTimeMessagesStream(
      bool isFolderCourse, const std::string& roomId, std::optional<std::int64_t> lastPostedAt = std::nullopt);
  engine::Stream<platform::firebase::DatabaseEvent> groupChatPinnedMessageStream(bool isFolderCourse,
                                                                                 const std::string& roomId);

  // ---- Comments on recorded videos and feed posts (threads of a folder course's video are apart)
  // Completes when written.
  engine::Future<void> addCommentToRecordedVideo(std::string videoId, bool isFolderCourse, models::CommentDraft comment);
  // Ordered by `postedAt`: the last 50, or all.
  engine::Stream<platform::firebase::DatabaseEvent> recordedVideoCommentsStream(const std::string& videoId,
                                                                                bool isFolderCourse, bool all);
  // Appends the reply at the next free index of the comment's replies, in one transaction, so
  // that replies sent at once never overwrite each other. Completes when written.
  engine::Future<void> pushMessagesToRecordedVideoCommentRepoly(std::string commentId, std::string videoId,
                                                                bool isFolderCourse, models::CommentDraft reply);
  // The last 50 replies in key order.
  engine::Stream<platform::firebase::DatabaseEvent> recordedVideoCommentsReplyStream(const std::string& commentId,
                                                                                     const std::string& videoId,
                                                                                     bool isFolderCourse);
  engine::Future<void> addCommentToFeedPost(std::string postId, models::CommentDraft comment);
  engine::Stream<platform::firebase::DatabaseEvent> feedCommentsStream(const std::string& postId, bool all);
  // As for a recorded video's comment.
  engine::Future<void> addReplyToFeedPostComment(std::string commentId, models::CommentDraft reply, std::string postId);
  engine::Stream<platform::firebase::DatabaseEvent> feedCommentsReplyStream(const std::string& postId,
                                                                            const std::string& commentId);

  // ---- Version and guest switches
  // Replaces every route with the update screen when the published version is above the
  // installed one; nothing when data/ios is missing or empty. `context` as for uploads.
  engine::Future<void> checkLatestVersion(engine::BuildContext& context);
  // Whether the published guest version is the installed one (the guest button may show).
  engine::Future<bool> getGuestLoginVersion();
  // The guest sign-in button's switch, as value events.
  engine::Stream<platform::firebase::DatabaseEvent> showGuestLoginButton();

  // ---- Channel membership and the messaging token
  engine::Stream<platform::firebase::DatabaseEvent> ytConnectionStream(const std::string& userId);
  engine::Future<void> clearYtData(std::string userId);
  // Asks the messaging service for this installation's token when none is stored, and stores it.
  static engine::Future<void> getFirebaseToken();

  // ---- Live classes (dynamic reference)
  // Returns at once; the write's outcome is only logged.
  void sendLiveClassComment(const std::string& liveId, const models::LiveCommentModel& comment);
  // The last 30 by `postedAt`, from `startPostedAt` inclusive when given.
  platform::firebase::Query getStudentsLiveComments(const std::string& liveId,
                                                    std::optional<std::int64_t> startPostedAt = std::nullopt);
  platform::firebase::Query getAdminLiveComments(const std::string& liveId,
                                                 std::optional<std::int64_t> startPostedAt = std::nullopt);
  platform::firebase::Query getPinnedStudentMessages(const std::string& liveId);
  platform::firebase::Query getPinnedAdminMessages(const std::string& liveId);
  engine::Stream<platform::firebase::DatabaseEvent> getLiveChatStatus(const std::string& liveId);
  engine::Stream<platform::firebase::DatabaseEvent> getLiveChatPrivacyStatus(const std::string& liveId);

  // ---- Viewer presence (dynamic reference); neither waits for its write, and an empty key writes nothing
  void addLiveUser(const std::string& liveId);
  // Removes the entry now and again when this client goes offline: the database's REST
  // interface keeps no session, so the removal runs at FirebaseDatabase::goOffline().
  void removeLiveUser(const std::string& liveId);

  // ---- Hand raise (dynamic reference): requests, their status and the call, all in one database
  // The new request's key (also kept in the store), or none when no key could be made.
  engine::Future<std::optional<std::string>> raiseHand(std::string liveId);
  engine::Stream<platform::firebase::DatabaseEvent> raiseHandStream(const std::string& liveId, const std::string& requestKey);
  engine::Stream<platform::firebase::DatabaseEvent> handRaiseMuteStream(const std::string& liveId,
                                                                        const std::string& requestKey);
  engine::Future<void> endHandRaiseCall(std::string liveId, std::string requestKey);
  // The call the institute opened for the student; fail when the node is missing.
  engine::Future<std::string> getHandraiseRoomId(std::string liveId);
  engine::Future<std::string> getHandraiseVoiceCallToken(std::string liveId);

  // ---- Live quick polls (dynamic reference)
  engine::Stream<platform::firebase::DatabaseEvent> getPollForLiveClass(const std::string& liveId);
  engine::Stream<platform::firebase::DatabaseEvent> getPollResponses(const std::string& liveId);
  // True only for the integer 1.
  engine::Future<bool> isPollingAllowed(std::string liveId);
  engine::Stream<platform::firebase::DatabaseEvent> getPollTimer(const std::string& liveId);
  engine::Stream<platform::firebase::DatabaseEvent> isPollLeaderBoardEnabled(const std::string& liveId);
  // The ten highest scores.
  engine::Stream<platform::firebase::DatabaseEvent> getPollLeaderBoard(const std::string& liveId);
  engine::Future<platform::firebase::DataSnapshot> getPositiveMarksforPoll(std::string liveId);
  engine::Future<platform::firebase::DataSnapshot> getNegativeMarksForPoll(std::string liveId);
  // Counts the vote ("option_" + index) and, with an answer map ({"user_<id>": {is_correct,
  // name, ...}}), scores it on the leaderboard. The future fails when the count was not written
  // (the vote did not count); a failed scoring step is only logged.
  engine::Future<void> markPollVote(std::optional<models::Json> answer, std::int64_t pollReceivedAt,
                                    std::string optionKey, std::string liveId);

  // ---- Course-room polls (static reference)
  engine::Future<platform::firebase::DataSnapshot> getCommunityPollData(std::string roomId);
  engine::Future<platform::firebase::DataSnapshot> getCommunityPollUserAnswer(std::string roomId);
  // Value events when `live`, else one read (a stream of one event).
  engine::Stream<platform::firebase::DatabaseEvent> getCommunityPollAnswers(const std::string& roomId, bool live);
  // Counts the vote ("option" + index; a count not there yet counts from 0), then stores the
  // student's answer map. A failed step ends the vote and fails the future (and is logged), so
  // that the poll can take the vote back.
  engine::Future<void> markCommunityPollVote(models::Json answer, std::string optionKey, std::string roomId);

  // ---- Login records
  // userLogins/{userId} holds the id of the installation that signed in to the account last.
  // The record is written through the edition's app and watched through the default app, so
  // these take the database root to use.
  static platform::firebase::DatabaseReference userLoginRecord(const platform::firebase::DatabaseReference& root,
                                                               const std::string& userId);
  // Completes when the database has the record.
  static engine::Future<void> setUserLoginData(platform::firebase::DatabaseReference root, std::string userId,
                                               std::string deviceId);
  // The record's value in its text form; none when it is absent.
  static std::optional<std::string> userLoginText(const platform::firebase::DataSnapshot& record);

  // ---- Broadcast copy
  // The last 50 broadcasts, newest first; none when the node is missing or not a map.
  engine::Future<std::vector<models::ChatData>> getBroadcastMessages();
  engine::Future<std::optional<std::int64_t>> getLastSyncedBroadcastTimestamp(std::string userId);
  engine::Future<void> updateLastSyncedBroadcastTimestamp(std::string userId, std::int64_t ms);
  // Copies the messages (newest first) into the help chat, in batches of one multi-path update
  // each, moving the sync mark to each batch's newest `postedAt` once it is written.
  engine::Future<void> pushBroadcastMessagesToHelpChats(std::string userId, std::vector<models::ChatData> messages);

  // The messages of a chat node's value, without those lacking `postedAt`, oldest first.
  static std::vector<models::ChatData> chatMessages(const platform::firebase::DataSnapshot& snapshot);

  platform::firebase::DatabaseReference staticReference() const { return staticDatabaseReference_; }
  platform::firebase::DatabaseReference dynamicReference() const { return dynamicDatabaseReference_; }

 private:
  platform::firebase::DatabaseReference roomsBase(bool isFolderCourse) const;
  platform::firebase::DatabaseReference roomChatBase(bool isFolderCourse) const;
  // The message target: the room's chat node, or the student's help chat.
  platform::firebase::DatabaseReference messageTarget(bool isFolderCourse, bool isGroupChat, const std::string& roomId,
                                                      const std::string& userId) const;
  engine::Future<void> sendFile(engine::BuildContext& context, std::filesystem::path file, ChatFileKind kind,
                                bool isFolderCourse, bool isGroupChat, std::string roomId);
  platform::firebase::DatabaseReference recordedComments(const std::string& videoId, bool isFolderCourse) const;
  platform::firebase::DatabaseReference liveQuickPolls(const std::string& liveId) const;
  platform::firebase::DatabaseReference coursePoll(const std::string& roomId) const;

  platform::firebase::DatabaseReference staticDatabaseReference_;
  platform::firebase::DatabaseReference dynamicDatabaseReference_;
};

}  // namespace app
