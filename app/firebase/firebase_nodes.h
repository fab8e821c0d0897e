/*
 * Holds the keys from which the database paths are built, one child() step at a time, as in data,
 * then ios, then version_ios. Most are single segments, while a few already hold a path. The
 * spelling is part of the stored data: changing a value here points the code at another node and
 * leaves existing data under the old one.
 */
#pragma once

// The node names of the realtime database tree, shared by the helper's files.
namespace app::nodes {

inline constexpr const char* helpChats = "helpChats";
inline constexpr const char* chats = "chats";
inline constexpr const char* unread = "unread";
inline constexpr const char* userDetails = "userDetails";
inline constexpr const char* data = "data";
inline constexpr const char* broadcast = "broadcast";
inline constexpr const char* lastSyncedBroadcastTimestamp = "lastSyncedBroadcastTimestamp";
inline constexpr const char* folderCourseRoom = "folderCourseRoom";
inline constexpr const char* folderCourseRoomChat = "folderCourseRoomChat";
// Keys are case-sensitive in the realtime database, so the capital C matters here, unlike in
// folderCourseRoom, which starts in lower case.
inline constexpr const char* courseRoom = "CourseRoom";
inline constexpr const char* courseRoomChat = "CourseRoomChat";
inline constexpr const char* pinnedMessages = "pinnedMessages";
inline constexpr const char* recordedComments = "recordedComments";
inline constexpr const char* feedComments = "feedComments";
inline constexpr const char* replies = "replies";
inline constexpr const char* ios = "ios";
inline constexpr const char* versionIos = "version_ios";
inline constexpr const char* guestLogin = "guest_login";
inline constexpr const char* guestVersion = "guest_version";
// Keyed by user id below this node. It is a different node from youtubedata, despite the similar
// name.
inline constexpr const char* ytData = "ytData";

inline constexpr const char* youtubedata = "youtubedata";
inline constexpr const char* adminMessages = "adminMessages";
inline constexpr const char* chatSwitcher = "chat_switcher";
inline constexpr const char* liveChatSwitcher = "live_chat_switcher";
inline constexpr const char* liveViewData = "LiveViewData";
inline constexpr const char* handRaise = "handRaise";
inline constexpr const char* users = "users";
inline constexpr const char* currentLiveCall = "current_live_call";
// Holds two segments, so it starts from the root. Placed under the data node it would name
// data/data/live_quick_polls.
inline constexpr const char* liveQuickPolls = "data/live_quick_polls";
inline constexpr const char* activePoll = "active_poll";
inline constexpr const char* activePollAnswer = "active_poll_answer";
inline constexpr const char* startPolling = "start_polling";
inline constexpr const char* enableLeaderboard = "enable_leaderboard";
inline constexpr const char* leaderboard = "leaderboard";
inline constexpr const char* positiveMarks = "positive_marks";
inline constexpr const char* negativeMarks = "negative_marks";
// Also a path from the root with its own data/ prefix, as is pollsCourseRoom.
inline constexpr const char* liveQuickPollTimer = "data/live_quick_poll_timer";
inline constexpr const char* remainingTimer = "remainingTimer";
inline constexpr const char* pollsCourseRoom = "data/polls_course_room";

}  // namespace app::nodes
