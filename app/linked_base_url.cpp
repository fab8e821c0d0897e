/*
 * Switches the app to the server of a linked course's institute. The address is decrypted if
 * needed, checked against the edition's list of hosts, and only then written to the shared
 * FlavorConfig, after which the institute's Firebase details are fetched. The switch holds as a
 * whole or is undone through restoreBaseUrl.
 */
#include <algorithm>

#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/api/security.h"
#include "app/config/edition_settings.h"
#include "app/config/flavor_config.h"
#include "app/main.h"
#include "app/models/json.h"
#include "platform/text/uri_text.h"

namespace app {

namespace {

constexpr const char* kRefused = "This course cannot be opened: its institute's address is not allowed.";

std::string hostOf(const std::optional<std::string>& authority) {
  if (!authority) return "";
  std::string host = *authority;
  // Cuts user information up to the last @ and then the port: "user@host:8080" becomes "host". A
  // bracketed IPv6 address is returned before the port step, since its own colons would be taken
  // for one.
  if (auto at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
  if (!host.empty() && host.front() == '[') return host.substr(0, host.find(']') + 1);
  if (auto colon = host.rfind(':'); colon != std::string::npos) host.erase(colon);
  return host;
}

bool isLoopback(const std::string& host) {
  return host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

// The host of an address the session may be sent to; none for any other address.
std::optional<std::string> allowedHost(const std::string& address) {
  platform::UriParts parts;
  try {
    parts = platform::parseUri(address);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  const std::string host = hostOf(parts.authority);
  if (host.empty()) return std::nullopt;
  // Plain http is accepted only for a loopback host, and such a host must still be in the list
  // below.
  if (parts.scheme != "https" && !(parts.scheme == "http" && isLoopback(host))) return std::nullopt;
  if (!EditionSettings::isInstalled()) return std::nullopt;
  const auto& allowed = EditionSettings::current().linkedInstituteHosts;
  // Hosts are compared whole, so a subdomain of a listed host needs its own entry.
  if (std::find(allowed.begin(), allowed.end(), host) == allowed.end()) return std::nullopt;
  return host;
}

}  // namespace

engine::Future<void> setNewBaseUrlForLinkedCourses(std::string address, std::string linkedCourseId) {
  return setNewBaseUrlForLinkedCourses(std::move(address), std::move(linkedCourseId), true);
}

engine::Future<void> setNewBaseUrlForLinkedCourses(std::string address, std::string linkedCourseId, bool isEncrypted) {
  if (isEncrypted) address = Security::decrypt(address);
  if (address.empty() || address.back() != '/') address += "/";
  // Checked before the configuration is touched, so a refused address leaves the current server in
  // place.
  const auto host = allowedHost(address);
  if (!host) throw CustomException(kRefused);

  auto& config = FlavorConfig::instance();
  config.baseUrl = address;
  try {
    models::Json query{{"client_api_url", *host}, {"linked_course_id", linkedCourseId}};
    NetworkHelper network;
    auto details = co_await network.getClientFirebaseDetails(std::move(query));
    config.temporaryFirebaseUrl = details.databaseURL;
    // Set last, so a course id is stored only once the details have arrived.
    config.currentLinkedCourseId = std::move(linkedCourseId);
  } catch (...) {
    // Half a switch would send the own session to the partner without its course: go back.
    restoreBaseUrl();
    throw;
  }
}

}  // namespace app
