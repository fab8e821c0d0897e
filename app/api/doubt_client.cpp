/*
 * Posts multipart forms to the doubt service through the shared HTTP client. The base address is
 * copied from the flavor configuration once and then reused, while the two service headers are
 * read from the edition settings for each request.
 */
#include "app/api/doubt_client.h"

#include <optional>

#include "app/config/edition_settings.h"
#include "app/config/flavor_config.h"
#include "platform/http/http_client.h"

namespace app {

namespace {

std::optional<std::string>& frozenBase() {
  static std::optional<std::string> base;
  return base;
}

}  // namespace

const std::string& DoubtClient::baseUrl() {
  auto& base = frozenBase();
  // Only the first call copies the configured base; later changes to FlavorConfig leave this copy
  // alone.
  if (!base) base = FlavorConfig::instance().baseUrl;
  return *base;
}

// The next baseUrl() call freezes the base anew. References handed out earlier dangle after this,
// since the string they point to is destroyed.
void DoubtClient::resetForTesting() { frozenBase().reset(); }

platform::HttpHeaders DoubtClient::getHeaders() const {
  const auto& settings = EditionSettings::current();
  return {{"x-auth-token", settings.doubtServiceToken}, {"package_name", settings.doubtServicePackageName}};
}

engine::Future<platform::HttpResponse> DoubtClient::request(std::string path, std::vector<platform::FormField> fields) {
  // Base and path are joined as they stand, so one of them has to bring the slash between them.
  return platform::HttpClient::shared().send({.method = platform::HttpMethod::Post,
                         .url = baseUrl() + path,
                         .headers = getHeaders(),
                         .body = platform::MultipartBody{.fields = std::move(fields)}});
}

}  // namespace app
