#pragma once

#include <string>

namespace devserver {

// The sample webinar service's player page: the stream and the viewer, and a button per session
// message (ended, left, removed, open elsewhere) that posts {"type": ...} to the page's own
// window, as the service's page does when the session is over for this viewer; "Full screen"
// asks for the page's full screen. Below a header of a fifth of the page's height, each button
// takes a fixed sixth of it (full screen, ended, left, removed, elsewhere, other), so that it sits
// at the same place in any window.
std::string webinarPlayerPage(const std::string& webinarId, const std::string& name);
// The sample meeting join page: the meeting number and the name the student joins under.
std::string meetingJoinPage(const std::string& meetingNumber, const std::string& userName);

}  // namespace devserver
