/*
 * Serves the video side of the back-end: lesson details, player pages, playlists, view reports and
 * completion marks. The content comes from sample documents fetched through the data store on each
 * request, and served() rewrites details, playlists and mpd links for the requesting host before
 * they are sent. Completion marks are the only state kept between requests; they sit in a shared
 * map behind a mutex. The handlers refer to the context's data and settings, so both must outlive
 * the server.
 */
#include <map>
#include <mutex>
#include <vector>
#include <nlohmann/json.hpp>

#include "devserver/envelope.h"
#include "devserver/routes/routes.h"
#include "platform/cipher/cipher.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// The token the verification page hands out; the details route refuses any other.
constexpr const char* kBotCheckToken = "botcheck-sample-token";

// Has no slash at the end, because the paths appended to it begin with one.
std::string rootOf(const httplib::Request& req) { return "http://" + req.get_header_value("Host"); }

// Looks in the parameters first and then in the multipart parts, so a route can take either kind
// of request. An absent field and an empty one both give an empty string.
std::string field(const httplib::Request& req, const std::string& name) {
  if (req.has_param(name)) return req.get_param_value(name);
  for (const auto& [key, part] : req.files)
    if (key == name) return part.content;
  return "";
}

// The verification service's page: it posts its token to its own window once loaded.
constexpr const char* kBotCheckPage = R"(<!doctype html><html><head><meta charset="utf-8"></head><body>
<script>window.addEventListener("load", function () {
  setTimeout(function () { window.postMessage({token: "%TOKEN%"}, window.location.origin); }, 50);
});</script></body></html>)";

}  // namespace

// The sample's {"enc": path} values become the enciphered address on this server ("/" paths)
// or as given; "HOST" in texts becomes this server's host.
Json served(const Json& value, const httplib::Request& req, const BackendSettings& settings) {
  // This test must come before the structured branch, which would otherwise walk into the object
  // and leave its address in clear. Exactly one key is required, so an object with "enc" beside
  // other keys is treated as an ordinary one.
  if (value.is_object() && value.size() == 1 && value.contains("enc")) {
    std::string address = value["enc"].get<std::string>();
    if (address.rfind("/", 0) == 0) address = rootOf(req) + address;
    // The setting holds the vector as base64 text. The cipher needs its raw bytes, while the reply
    // carries the text form after a colon, so that the receiver can split the two and decipher.
    const std::string iv = platform::base64Decode(settings.cipherIv);
    return platform::base64Encode(platform::aes128CbcEncrypt(settings.cipherKey, iv, address)) + ":" + settings.cipherIv;
  }
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    for (auto at = text.find("HOST"); at != std::string::npos; at = text.find("HOST", at))
      text.replace(at, 4, req.get_header_value("Host"));
    return text;
  }
  if (value.is_structured()) {
    // Works on a copy, so the caller's value stays as it was. Keys and their order are kept and
    // only the values are rewritten, at any depth.
    Json copy = value;
    for (auto& element : copy) element = served(element, req, settings);
    return copy;
  }
  return value;
}

void addVideoRoutes(RouteContext& context) {
  const DataStore& data = context.data;
  const BackendSettings& settings = context.settings;
  // The first member is the lock for the second, which maps "type/item" to that item's marks. A
  // shared_ptr is used because the handlers run after this function has returned and a mutex
  // cannot be copied into them.
  auto completed = std::make_shared<std::pair<std::mutex, std::map<std::string, Json>>>();

  context.server.Get("/verify/recaptcha", [](const httplib::Request&, httplib::Response& res) {
    std::string page = kBotCheckPage;
    // 7 is the length of the placeholder "%TOKEN%".
    page.replace(page.find("%TOKEN%"), 7, kBotCheckToken);
    res.set_content(page, "text/html");
  });

  context.server.Get("/api/get/fetchVideoDetailsById", [&data, &settings](const httplib::Request& req, httplib::Response& res) {
    // The header is optional: only a token that is present and different is refused here.
    if (req.has_header("X-Recaptcha-Token") && req.get_header_value("X-Recaptcha-Token") != kBotCheckToken) {
      refuse(res, 403, "Access forbidden");
      return;
    }
    // The details query spells the source flag in lower case.
    if (!req.has_param("ytflag") || !req.has_param("course_id")) {
      refuse(res, 400, "course_id, video_id and ytflag are required");
      return;
    }
    const auto sample = data.read("video/videos");
    const std::string id = field(req, "video_id");
    for (const auto& item : (*sample)["items"])
      if (item["id"] == id) {
        replyOk(res, served(item, req, settings));
        return;
      }
    // A folder course's video plays the single-file lesson under its own id and title.
    const auto folders = data.read("catalogue/folder_content");
    for (const auto& [parent, items] : folders.value_or(Json::object()).value("folders", Json::object()).items())
      for (const auto& item : items)
        if (item.value("id", "") == id)
          for (const auto& lesson : (*sample)["items"])
            if (lesson["id"] == "710") {
              // Only these three fields are replaced; the addresses and the rest stay those of
              // lesson 710. The copy is needed because the sample is const.
              Json copy = lesson;
              copy["id"] = id;
              copy["Title"] = item["Title"];
              copy["course_id"] = item["course_id"];
              replyOk(res, served(copy, req, settings));
              return;
            }
    refuse(res, 404, "No such video");
  });

  // The live player page of a class: it plays only for a client that brings the class's cookie.
  context.server.Get(R"(/live/player/(\w+))", [&data](const httplib::Request& req, httplib::Response& res) {
    const auto sample = data.read("video/videos");
    for (const auto& item : (*sample)["items"]) {
      // An item without a cookie key is passed over even when its id matches, so asking for it
      // ends in the 404.
      if (item["id"] != req.matches[1].str() || !item["cookie_key"].is_string()) continue;
      // The pair is searched for as "name=value" inside the whole header, so the client may send
      // other cookies beside it.
      const std::string cookie = item["cookie_key"].get<std::string>() + "=" + item["cookie_value"].get<std::string>();
      // The stored token carries the prefix "?token=", 7 characters long, which is cut off for the
      // comparison: "?token=abc" is matched by token=abc.
      const bool admitted = req.get_header_value("Cookie").find(cookie) != std::string::npos &&
                            req.get_param_value("token") == item["video_player_token"].get<std::string>().substr(7);
      res.status = admitted ? 200 : 403;
      res.set_content(std::string("<!doctype html><html><body style=\"margin:0;background:#111;color:#fff\"><h3>") +
                          (admitted ? "Live: " + item["Title"].get<std::string>() : "This class needs its player cookie") +
                          "</h3></body></html>",
                      "text/html");
      return;
    }
    refuse(res, 404, "No such class");
  });

  // The player page of a hosted recorded lesson: its video element only for a client that
  // brings the lesson's cookie and token; without them the page has no video element.
  context.server.Get(R"(/hosted/player/(\w+))", [&data](const httplib::Request& req, httplib::Response& res) {
    const auto sample = data.read("video/videos");
    for (const auto& item : (*sample)["items"]) {
      if (item["id"] != req.matches[1].str() || !item["cookie_key"].is_string()) continue;
      const std::string cookie = item["cookie_key"].get<std::string>() + "=" + item["cookie_value"].get<std::string>();
      // Here the prefix is put before the request's token instead of being cut from the stored
      // one; the two sides compare the same way as on the live page.
      const bool admitted = req.get_header_value("Cookie").find(cookie) != std::string::npos &&
                            "?token=" + req.get_param_value("token") == item["video_player_token"].get<std::string>();
      res.status = admitted ? 200 : 403;
      const std::string body = admitted ? "<video autoplay muted playsinline style=\"width:100%;height:100%\" src=\"/media/clip_360.mp4\"></video>"
                                        : "<h3 style=\"color:#fff\">This lesson needs its player cookie</h3>";
      res.set_content("<!doctype html><html><body style=\"margin:0;background:#000\">" + body + "</body></html>", "text/html");
      return;
    }
    refuse(res, 404, "No such lesson");
  });

  // The stream host's embed page: a video element on the stream named by "url".
  context.server.Get("/stream/embed", [](const httplib::Request& req, httplib::Response& res) {
    if (!req.has_param("url")) {
      refuse(res, 400, "url is required");
      return;
    }
    std::string source;
    // The address is placed in a double-quoted attribute, so a quote in it is written as an entity
    // and cannot end the attribute early.
    for (char c : req.get_param_value("url")) source += c == '"' ? std::string("&quot;") : c == '<' ? std::string("&lt;") : std::string(1, c);
    res.set_content("<!doctype html><html><body style=\"margin:0;background:#000\"><video autoplay muted playsinline "
                    "style=\"width:100%;height:100%\" src=\"" + source + "\"></video></body></html>",
                    "text/html");
  });

  // Each report names its fields as the back-end reads them.
  auto accepting = [](std::vector<std::string> required) {
    return [required](const httplib::Request& req, httplib::Response& res) {
      for (const auto& name : required)
        if (field(req, name).empty()) {
          refuse(res, 400, name + " is required");
          return;
        }
      replyOk(res, Json::array(), "Updated");
    };
  };
  // Field names are matched by case: this report uses "ytFlag", while the details query uses
  // "ytflag".
  context.server.Post("/api/post/watch_videov2", accepting({"user_id", "course_id", "live_course_id", "ytFlag"}));
  context.server.Post("/api/post/update_video_views_watch_time", accepting({"user_id", "course_id", "video_id"}));

  context.server.Get("/api/get/canviewvideo", [](const httplib::Request& req, httplib::Response& res) {
    // The refusal depends only on a missing user_id; views are not counted, and the reply below is
    // fixed.
    if (field(req, "user_id").empty()) {
      refuse(res, 403, "You have viewed the video too many times");
      return;
    }
    replyOk(res, Json{{"time_left", "2 hrs"}, {"video_views_left", "7"}});
  });

  context.server.Get("/api/get/get_video_timestamps", [&data](const httplib::Request& req, httplib::Response& res) {
    const auto sample = data.read("video/videos");
    // A video without timestamps gets an empty list, not an error.
    replyOk(res, (*sample)["timestamps"].value(field(req, "video_id"), Json::array()));
  });

  context.server.Get("/api/get/getHlsQualtiesFromMediaId", [&data, &settings](const httplib::Request& req, httplib::Response& res) {
    const auto sample = data.read("video/videos");
    const auto& playlists = (*sample)["playlists"];
    const std::string mediaId = field(req, "media_id");
    // Must come before the indexing below: the sample is const, and reading an absent key from a
    // const JSON object is undefined.
    if (!playlists.contains(mediaId)) {
      refuse(res, 404, "No such media");
      return;
    }
    replyOk(res, served(playlists[mediaId], req, settings));
  });

  context.server.Get("/api/get/get_mpd_drm_links", [&data, &settings](const httplib::Request& req, httplib::Response& res) {
    const auto sample = data.read("video/videos");
    // The parameter is spelled "videoid" here, without the underscore of the other routes. An
    // unknown id gives an empty list.
    replyOk(res, served((*sample)["mpd"].value(field(req, "videoid"), Json::array()), req, settings));
  });

  // The marks are kept per item (a course, or with item_type "10" a folder course) for as long as
  // the server runs; a folder course's start from the sample's.
  auto marks = [completed, &data](const std::string& type, const std::string& item) -> Json& {
    // The caller must hold the lock, both for this lookup and for as long as it uses the returned
    // reference. Indexing inserts a null value for a new key such as "10/55", and null marks an
    // item that has not been filled yet.
    auto& map = completed->second[type + "/" + item];
    // Runs once per item: the result is an object, even if an empty one, so later calls keep the
    // toggled marks instead of loading the sample's again.
    if (map.is_null())
      map = type == "10" ? data.read("catalogue/folder_content").value_or(Json::object()).value("completed", Json::object()).value(item, Json::object())
                         : Json::object();
    return map;
  };
  context.server.Get("/api/get/getVideoCompletion", [completed, marks](const httplib::Request& req, httplib::Response& res) {
    if (req.get_param_value("item_id").empty() || req.get_param_value("item_type") != "10") {
      refuse(res, 400, "item_id and item_type 10 are required");
      return;
    }
    // Reading needs the lock too, since marks() may insert an entry.
    std::lock_guard lock(completed->first);
    replyOk(res, marks("10", req.get_param_value("item_id")));
  });
  context.server.Post("/api/post/toggleMarkAsComplete", [completed, marks](const httplib::Request& req, httplib::Response& res) {
    const Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.value("item_id", Json()).is_string() || !body.value("video_id", Json()).is_string()) {
      refuse(res, 400, "item_id and video_id are required");
      return;
    }
    std::lock_guard lock(completed->first);
    // The type may come as a string or a number: dump() turns the number 10 into "10", so both
    // reach the same marks that the completion route reads. Without a type the item counts as a
    // course, "1".
    const Json type = body.value("item_type", Json("1"));
    Json& map = marks(type.is_string() ? type.get<std::string>() : type.dump(), body["item_id"].get<std::string>());
    const std::string video = body["video_id"].get<std::string>();
    // A video without a mark counts as 0, so the first toggle gives 1 and the next gives 0. An
    // unmarked video stays in the map with the value 0.
    map[video] = map.value(video, 0) == 1 ? 0 : 1;
    // Sends the item's whole map, not just the changed mark, while the lock is still held.
    replyOk(res, map);
  });
}

}  // namespace devserver
