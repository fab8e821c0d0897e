#pragma once

#include <string>

#include "app/api/main_network_client.h"
#include "app/api/request_type.h"

namespace app {

class DoubtClient;

// The home of the endpoint methods: one asynchronous method per back-end endpoint, each a few
// lines over `call`. A light handle: every instance shares one MainNetworkClient and one
// DoubtClient, made on first use.
class NetworkHelper {
 public:
  static MainNetworkClient& client();
  static DoubtClient& doubtClient();

  // The common pattern of an endpoint method: sends the request and hands back a 200 reply for
  // the method to read. Another 2xx fails with BadRequestException (the status text); a
  // transport failure or a status outside 2xx is logged as "<label> - <error>" and fails with
  // FetchDataException carrying the reply. Any other error passes unchanged.
  engine::Future<platform::HttpResponse> call(std::string label, RequestType type, std::string path,
                                              RequestOptions options = {});

  // Sign-in, profile and account.

  // Configuration, app settings, home and search.
};

}  // namespace app
