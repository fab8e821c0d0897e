#include "platform/launcher/launcher.h"

#include "platform/text/format_error.h"
#include "platform/text/uri_text.h"

namespace platform {

namespace {

class NoLauncher final : public Launcher {
 public:
  engine::Future<bool> canOpen(std::string) override { return engine::Future<bool>::ready(false); }
  engine::Future<bool> open(std::string) override { return engine::Future<bool>::ready(false); }
};

std::shared_ptr<Launcher>& slot() {
  static std::shared_ptr<Launcher> launcher = std::make_shared<NoLauncher>();
  return launcher;
}

}  // namespace

void installLauncher(std::shared_ptr<Launcher> launcher) {
  slot() = launcher ? std::move(launcher) : std::make_shared<NoLauncher>();
}

std::shared_ptr<Launcher> installedLauncher() { return slot(); }

bool isAllowedOutside(std::string_view url) {
  UriParts parts;
  try {
    parts = parseUri(url);
  } catch (const FormatError&) {
    return false;
  }
  if (parts.scheme == "http" || parts.scheme == "https") {
    if (!parts.authority) return false;
    const std::string& authority = *parts.authority;
    const auto at = authority.rfind('@');
    const std::string host = authority.substr(at == std::string::npos ? 0 : at + 1);
    return !host.empty() && host[0] != ':';
  }
  return parts.scheme == "mailto" || parts.scheme == "tel";
}

engine::Future<LaunchOutcome> openOutside(std::string url) {
  if (!isAllowedOutside(url)) co_return LaunchOutcome::refused;
  const auto launcher = installedLauncher();
  const bool available = co_await launcher->canOpen(url);
  if (!available) co_return LaunchOutcome::cannotOpen;
  const bool opened = co_await launcher->open(url);
  co_return opened ? LaunchOutcome::opened : LaunchOutcome::cannotOpen;
}

}  // namespace platform
