#pragma once

#include <string>
#include <string_view>

namespace app::models {

// The kinds of push notification, in their declared order.
enum class NotificationType {
  course,
  testSeries,
  youtubePlayer,
  webview,
  folderCourses,
  liveClasses,
  groupChats,
  doubts,
  store,
  eBooks,
  liveClassById,
  liveTests,
};

// Any code outside the table reads as `course`; the retired "27" reads as `liveClassById`.
NotificationType notificationTypeFromCode(std::string_view code);
std::string codeOf(NotificationType type);
// "NotificationType.course"
std::string toString(NotificationType type);

}  // namespace app::models
