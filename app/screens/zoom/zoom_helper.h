#pragma once

#include <string>

#include "engine/core/future.h"

namespace app::ZoomHelper {

// The meeting application's join link (its documented scheme and the service's domain), the
// meeting id and password percent-encoded so that neither can add to the query.
std::string joinLink(const std::string& meetingId, const std::string& password);
// The meeting application's store page, opened in the browser when no application takes the link.
inline constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=us.zoom.videomeetings";

// Opens the class's meeting (id and password as the class record carries them, enciphered) in
// the meeting application, or its store page when the desktop has none. Neither the values nor
// the link are logged.
engine::Future<void> openZoomMeeting(std::string meetingId, std::string meetingPassword);

}  // namespace app::ZoomHelper
