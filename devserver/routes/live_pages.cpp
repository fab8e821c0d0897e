/*
 * Builds the HTML of the sample webinar player and meeting join pages. Both fill one shared page
 * shell, and values passed in by the caller are escaped before they go into the markup. The
 * player's buttons post messages to the page's own window, where a listener in that page can pick
 * them up.
 */
#include "devserver/routes/live_pages.h"

#include "devserver/html_text.h"

namespace devserver {

namespace {

// Only the title is escaped. The body goes in as markup, so callers must escape the values they
// put in it.
std::string page(const std::string& title, const std::string& body) {
  return "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + htmlEscaped(title) +
         "</title><style>body{font-family:sans-serif;margin:0;background:#102030;color:white}"
         "header{height:20vh;padding:0 24px;overflow:hidden}button{display:block;width:100%;height:16vh;margin:0;"
         "font-size:18px;border:0;border-top:2px solid #102030}</style></head><body><main>" +
         body + "</main></body></html>";
}

// Type and label are inserted unescaped, the type also inside a script string, so pass plain
// literals without quotes or markup.
std::string messageButton(const char* type, const char* label) {
  return std::string("<button id=\"") + type + "\" onclick=\"window.postMessage({type: '" + type + "'}, window.location.origin)\">" +
         label + "</button>";
}

}  // namespace

std::string webinarPlayerPage(const std::string& webinarId, const std::string& name) {
  // The header takes 20vh and each button 16vh, so the first starts at 20vh, the second at 36vh
  // and the sixth at 100vh, just below the first screenful. Reordering the buttons moves these
  // places.
  return page("Webinar player",
              "<header><h2 id=\"webinar\">Webinar " + htmlEscaped(webinarId) + "</h2><p id=\"viewer\">Watching as " +
                  htmlEscaped(name) + "</p></header><button id=\"fullscreen\" onclick=\"document.documentElement.requestFullscreen()\">Full screen</button>" +
                  messageButton("webinar-ended", "End the session") + messageButton("webinar-user-left", "Leave") +
                  messageButton("webinar-user-kicked", "Remove me") + messageButton("webinar-tab-duplicate", "Open elsewhere") +
                  "<button id=\"other\" onclick=\"window.postMessage({type: 'webinar-chat'}, window.location.origin)\">Other message</button>");
}

std::string meetingJoinPage(const std::string& meetingNumber, const std::string& userName) {
  return page("Join meeting", "<header><h2 id=\"meeting\">Meeting " + htmlEscaped(meetingNumber) +
                                  "</h2><p id=\"participant\">Joined as " + htmlEscaped(userName) + "</p></header>");
}

}  // namespace devserver
