#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "devserver/envelope.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

std::string rootOf(const httplib::Request& req) { return "http://" + req.get_header_value("Host") + "/"; }

// Escapes what a query value or a path segment may not hold as it is.
std::string escaped(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// The bucket: object path to its bytes and type, in memory for the server's run.
struct Bucket {
  struct Object {
    std::string bytes;
    std::string contentType;
  };
  std::mutex mutex;
  std::map<std::string, Object> objects;
};

}  // namespace

void addUploadRoutes(RouteContext& context) {
  auto bucket = std::make_shared<Bucket>();

  // The presign names two addresses of the bucket: one that takes a PUT of the bytes (the key in
  // the query, so one fault covers every upload) and the public one that serves them.
  auto presign = [](const httplib::Request& req, httplib::Response& res) {
    const Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("filePath") || !body["filePath"].is_string() ||
        body["filePath"].get<std::string>().empty())
      return refuse(res, 400, "filePath is required");
    const std::string key = body["filePath"].get<std::string>();
    const std::string root = rootOf(req);
    replyJson(res, 200, Json{{"status", 200},
                             {"data", {{"presignedUrl", root + "bucket/put?key=" + escaped(key)},
                                       {"actualUrl", root + "bucket/files/" + escaped(key)}}},
                             {"msg", "Presigned"}});
  };
  // The app's path begins with a slash and is put after the base as it is; the test-pass service
  // presigns into the same bucket.
  for (const char* base : {"/api/", "/testpass/"}) {
    context.server.Post(std::string(base) + "post/generateTencentPresignedUrl", presign);
    context.server.Post(std::string(base) + "/post/generateTencentPresignedUrl", presign);
  }

  context.server.Put("/bucket/put", [bucket](const httplib::Request& req, httplib::Response& res) {
    const std::string key = req.get_param_value("key");
    if (key.empty()) {
      res.status = 400;
      return;
    }
    std::lock_guard lock(bucket->mutex);
    bucket->objects[key] = {req.body, req.get_header_value("Content-Type")};
    res.status = 200;
  });

  context.server.Get(R"(/bucket/files/(.+))", [bucket](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(bucket->mutex);
    auto it = bucket->objects.find(req.matches[1]);
    if (it == bucket->objects.end()) {
      res.status = 404;
      return;
    }
    // Stored types may be wildcards ("image/*"); served as bytes.
    res.set_content(it->second.bytes, "application/octet-stream");
  });
}

}  // namespace devserver
