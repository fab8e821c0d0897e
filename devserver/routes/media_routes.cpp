#include "devserver/routes/routes.h"

namespace devserver {

namespace {

bool isMedia(const std::string& path) { return path.rfind("/media/", 0) == 0; }

// The doubt service's answers and the short clips play only for the player's Referer (the sample
// configuration's PLAYER_REFERAL_CODE), whatever the server was told for the other media.
constexpr const char* kAnswersReferer = "https://player.brightfen.test";
bool isAnswer(const std::string& path) { return path.rfind("/media/answers/", 0) == 0 || path.rfind("/media/shorts/", 0) == 0; }

}  // namespace

void addMediaRoutes(RouteContext& context, MediaOptions options) {
  if (options.dir.empty()) return;
  context.server.set_mount_point("/media", options.dir.string());
}

bool refusesMedia(const httplib::Request& req, const MediaOptions& options) {
  if (options.dir.empty() || !isMedia(req.path)) return false;
  if (isAnswer(req.path)) return req.get_header_value("Referer") != kAnswersReferer;
  return !options.referer.empty() && req.get_header_value("Referer") != options.referer;
}

}  // namespace devserver
