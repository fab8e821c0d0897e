#include "app/screens/zoom/zoom_helper.h"

#include "app/api/security.h"
#include "platform/http/url.h"
#include "platform/launcher/launcher.h"

namespace app::ZoomHelper {

std::string joinLink(const std::string& meetingId, const std::string& password) {
  return platform::appendQuery("zoommtg://zoom.us/join", {{"confno", meetingId}, {"pwd", password}});
}

engine::Future<void> openZoomMeeting(std::string meetingId, std::string meetingPassword) {
  // Not through the general opener, which lets only web and mail addresses out: this link is
  // ours, to one known scheme, with its values encoded.
  const std::string link = joinLink(Security::decryptOrSame(meetingId), Security::decryptOrSame(meetingPassword));
  const auto launcher = platform::installedLauncher();
  bool opened = false;
  if (launcher) {
    const bool handled = co_await launcher->canOpen(link);
    if (handled) opened = co_await launcher->open(link);
  }
  if (opened) co_return;
  const platform::LaunchOutcome outcome = co_await platform::openOutside(kStorePage);
  (void)outcome;  // the store page is the last resort: nothing further to try
}

}  // namespace app::ZoomHelper
