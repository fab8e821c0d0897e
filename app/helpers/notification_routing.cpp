/*
 * Chooses the screen for a tapped push notification. onNotificationTapped reads the stored user
 * id, reduces it to signed in or not, and passes that to screenFor, which makes the choice without
 * reading storage itself. Several kinds first check the fields their screen needs and return null
 * when one is missing, so callers must be ready for a null view.
 */
#include <memory>

#include "app/helpers/notification_helper.h"
#include "app/screens/course_details/course_details.h"
#include "app/screens/folder_courses/folder_course_page.h"
#include "app/screens/group_chat/group_chat_by_id_screen.h"
#include "app/screens/live_redirection/live_class_redirection_screen.h"
#include "app/screens/opening/welcome_screen.h"
#include "app/screens/study_material/study_material_screens.h"
#include "app/screens/video_player/youtube_player.h"
#include "app/screens/video_timetable/video_timetable.h"
#include "app/storage/local_repo.h"
#include "app/ui/web/my_web_view.h"
#include "app/screens/test_series/test_series_by_id.h"

using namespace engine;

namespace app {

namespace {

using models::NotificationType;
using models::PushNotification;

// False for an absent value as well as for blank text and "0"; callers rely on a true result
// before they dereference the optional.
bool redirects(const std::optional<std::string>& value) { return value && NotificationHelper::canRedirect(*value); }

// Looser than redirects: only an absent or empty value fails, so "0" passes.
bool filled(const std::optional<std::string>& value) { return value && !value->empty(); }

}  // namespace

ViewRef NotificationHelper::screenFor(const PushNotification& notification, bool signedIn) {
  // Comes first, so without a signed-in student the kind and its fields play no part.
  if (!signedIn) return openingScreen();
  switch (notification.itemtype) {
    case NotificationType::course:
      if (!redirects(notification.itemId)) return nullptr;
      return std::make_shared<CourseDetails>(CourseDetailsOptions{.courseId = *notification.itemId});
    case NotificationType::testSeries:
      if (!redirects(notification.itemId)) return nullptr;
      return std::make_shared<TestSeriesById>(*notification.itemId);
    case NotificationType::folderCourses:
      if (!redirects(notification.itemId)) return nullptr;
      return std::make_shared<FolderCourseById>(*notification.itemId);
    case NotificationType::youtubePlayer:
      // The player needs a title: without one nothing opens.
      if (!redirects(notification.url) || !notification.notificationTitle) return nullptr;
      return std::make_shared<PlayerOneYoutube>(*notification.url, *notification.notificationTitle);
    case NotificationType::webview:
      if (!redirects(notification.url)) return nullptr;
      return std::make_shared<MyWebView>(*notification.url, MyWebViewOptions{.showAppBar = true, .horizontalPadding = 0});
    case NotificationType::liveClasses:
      return std::make_shared<VideoTimetable>("Live", true);
    case NotificationType::groupChats:
      // Both ids are dereferenced below, so either one missing opens nothing.
      if (!filled(notification.roomId) || !filled(notification.courseId)) return nullptr;
      return std::make_shared<GroupChatByIdScreen>(notification.isFolderWise.value_or("") == "1", *notification.roomId,
                                                    *notification.courseId);
    case NotificationType::store: return std::make_shared<Store>("");
    case NotificationType::liveClassById:
      // Notifications from the store carry no YouTube flag.
      return std::make_shared<LiveClassRedirectionScreen>(LiveClassRedirectionOptions{
          .liveId = notification.itemId.value_or(""),
          .isFolderWise = notification.isFolderWise.value_or("") == "1",
          .courseId = notification.courseId.value_or(""),
          .fromPushNotification = false});
    case NotificationType::doubts:
    case NotificationType::eBooks:
    case NotificationType::liveTests: return nullptr;
  }
  // Reached only by a value outside the listed kinds; as the switch has no default label,
  // compilers can warn when a new kind is not handled.
  return nullptr;
}

// The notification is taken by value because it is used after the wait for storage.
Future<ViewRef> NotificationHelper::onNotificationTapped(PushNotification notification) {
  const std::string userId = co_await storage::LocalRepo().getUserId();
  co_return screenFor(notification, !userId.empty());
}

}  // namespace app
