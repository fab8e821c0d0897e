#pragma once

#include <string>
#include <vector>

#include "engine/core/future.h"
#include "platform/http/http_client.h"

namespace app {

// The client of the outside doubt-answering service, fronted by the back-end. It sends only the
// service's two headers, never the student's credentials, and keeps the API base of its first
// request for the whole run (later institute or linked-course switches do not reach it).
class DoubtClient {
 public:
  // A multipart POST to the frozen base + `path`. Statuses outside 2xx and transport failures
  // fail with platform::HttpError.
  engine::Future<platform::HttpResponse> request(std::string path, std::vector<platform::FormField> fields);

  // x-auth-token, package_name.
  platform::HttpHeaders getHeaders() const;

  // The base in use; frozen from FlavorConfig.baseUrl by the first call.
  static const std::string& baseUrl();
  static void resetForTesting();
};

}  // namespace app
