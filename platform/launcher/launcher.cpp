/*
 * Decides which addresses may leave the app and passes the allowed ones to the installed launcher.
 * The plain check and the opening both go through one function that parses the address, tests it
 * by scheme and returns it rewritten, so they cannot disagree. The launcher sits in one
 * process-wide slot, which is never null because a placeholder that declines everything fills it
 * when no other is installed.
 */
#include "platform/launcher/launcher.h"

#include <cctype>
#include <optional>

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

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A query field's name with its escapes decoded, in lower case.
std::string fieldName(std::string_view field) {
  // Without a "=" the whole field is the name, so a bare "attach" is recognised too.
  const std::string_view raw = field.substr(0, field.find('='));
  std::string name;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    // An incomplete or non-hex escape is kept as it stands. "%41ttach" decodes to "Attach" (4 * 16
    // + 1 = 65, an "A") and matches once lowered, which is why the lowering comes after the
    // decoding.
    if (raw[i] == '%' && i + 2 < raw.size() && hexValue(raw[i + 1]) >= 0 && hexValue(raw[i + 2]) >= 0) {
      name += static_cast<char>(hexValue(raw[i + 1]) * 16 + hexValue(raw[i + 2]));
      i += 2;
    } else {
      name += raw[i];
    }
  }
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Mail programs attach the local file such a field names: a link must not be able to send one.
bool asksForAttachment(const UriParts& parts) {
  if (!parts.query) return false;
  std::string_view query = *parts.query;
  // In "a=1&attach=x" the first field ends at 3 and the next starts at 4. After the last field
  // start is size + 1, which ends the loop.
  for (std::size_t start = 0; start <= query.size();) {
    std::size_t end = query.find('&', start);
    if (end == std::string_view::npos) end = query.size();
    const std::string name = fieldName(query.substr(start, end - start));
    if (name == "attach" || name == "attachment") return true;
    start = end + 1;
  }
  return false;
}

// The address in the normal form it is handed on in, or none when it may not leave the app.
std::optional<std::string> outsideForm(std::string_view url) {
  UriParts parts;
  try {
    parts = parseUri(url);
  } catch (const FormatError&) {
    return std::nullopt;
  }
  if (parts.scheme == "http" || parts.scheme == "https") {
    if (!parts.authority) return std::nullopt;
    const std::string& authority = *parts.authority;
    // User information ends at the last "@", so "user@:80" leaves ":80", which has a port but no
    // host and is refused.
    const auto at = authority.rfind('@');
    const std::string host = authority.substr(at == std::string::npos ? 0 : at + 1);
    if (host.empty() || host[0] == ':') return std::nullopt;
  } else if (parts.scheme == "mailto") {
    if (asksForAttachment(parts)) return std::nullopt;
  } else if (parts.scheme != "tel") {
    return std::nullopt;
  }
  return toString(parts);
}

}  // namespace

void installLauncher(std::shared_ptr<Launcher> launcher) {
  slot() = launcher ? std::move(launcher) : std::make_shared<NoLauncher>();
}

std::shared_ptr<Launcher> installedLauncher() { return slot(); }

bool isAllowedOutside(std::string_view url) { return outsideForm(url).has_value(); }

engine::Future<LaunchOutcome> openOutside(std::string url) {
  const std::optional<std::string> address = outsideForm(url);
  if (!address) co_return LaunchOutcome::refused;
  // This copy keeps the launcher alive across both waits, even if another is installed meanwhile.
  const auto launcher = installedLauncher();
  const bool available = co_await launcher->canOpen(*address);
  if (!available) co_return LaunchOutcome::cannotOpen;
  const bool opened = co_await launcher->open(*address);
  co_return opened ? LaunchOutcome::opened : LaunchOutcome::cannotOpen;
}

}  // namespace platform
