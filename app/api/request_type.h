#pragma once

#include <string>

namespace app {

// The kinds of request of MainNetworkClient: where it goes, what body and which query it takes.
enum class RequestType {
  GET,       // base + path; query
  GET_RAW,   // the path is the whole address; query
  POST,      // base + path; multipart form body
  POST_RAW,  // base + path; JSON body, no query
  PUT,       // base + path
};

// "RequestType.GET"
std::string toString(RequestType type);

}  // namespace app
