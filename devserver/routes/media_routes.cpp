#include "devserver/routes/routes.h"

namespace devserver {

namespace {

bool isMedia(const std::string& path) { return path.rfind("/media/", 0) == 0; }

}  // namespace

void addMediaRoutes(RouteContext& context, MediaOptions options) {
  if (options.dir.empty()) return;
  context.server.set_mount_point("/media", options.dir.string());
}

bool refusesMedia(const httplib::Request& req, const MediaOptions& options) {
  return !options.dir.empty() && !options.referer.empty() && isMedia(req.path) &&
         req.get_header_value("Referer") != options.referer;
}

}  // namespace devserver
