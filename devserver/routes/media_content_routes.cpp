/*
 * Serves class, audio and shorts lists from samples, and plays the membership service that links a
 * channel to a student. For linking, a signed-in student gets a one-time token and opens the
 * membership page with it and the enciphered user id. The page's form posts the choice, which uses
 * up the token, updates the status and writes the result to the realtime database over HTTP. Token
 * owners and statuses live in one shared object guarded by a mutex, and last only as long as the
 * server runs.
 */
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string_view>

#include "devserver/envelope.h"
#include "devserver/rtdb/tokens.h"
#include "devserver/routes/routes.h"
#include "platform/cipher/cipher.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

Json section(const DataStore& data, const char* name) {
  const Json sample = data.read("content/media_content").value_or(Json::object());
  // A missing sample or section gives an empty array, so the reply's "data" stays a list.
  return sample.contains(name) ? sample[name] : Json::array();
}

// The bought classic course's live and upcoming classes. This back-end sends a live class's
// status as the number 1.
Json timetable(const DataStore& data) {
  const Json content = data.read("catalogue/course_content").value_or(Json::object());
  // The outer "live" is an object that holds two lists, "live" and "upcoming"; a gap at any level
  // ends in empty lists.
  const Json live = content.value("courses", Json::object()).value("classic", Json::object()).value("live", Json::object());
  Json classes = Json::array();
  // Taken by copy because the status is changed; the upcoming items below go in unchanged, after
  // the live ones.
  for (Json item : live.value("live", Json::array())) {
    item["live_status"] = 1;
    classes.push_back(std::move(item));
  }
  for (const auto& item : live.value("upcoming", Json::array())) classes.push_back(item);
  return classes;
}

// Who linked a membership, and the one-time tokens handed out, for the run.
struct Memberships {
  // Guards the two maps. The counter is atomic and is raised without the lock.
  std::mutex mutex;
  std::map<std::string, std::string> statusByUser;  // "connected" once linked
  // An entry lasts until its result is posted; opening the page does not remove it.
  std::map<std::string, std::string> userByToken;
  std::atomic<int> issued{0};
};

std::string decipher(const std::string& token, const BackendSettings& settings) {
  try {
    // Bad base64 or a failed decryption ends in an empty string. Callers must therefore rule out
    // an empty expected value before they compare.
    return platform::aes128CbcDecrypt(settings.cipherKey, platform::base64Decode(settings.cipherIv), platform::base64Decode(token));
  } catch (...) {
    return {};
  }
}

// Both buttons are named "ok", so the pressed one decides whether 1 or 0 is sent. The hidden field
// carries the token on to the result route.
constexpr const char* kMembershipPage = R"(<!doctype html><html><head><meta charset="utf-8"><title>Channel membership</title></head>
<body style="font-family:sans-serif;margin:24px"><h1>Link your channel membership</h1>
<form method="post" action="/membership/result"><input type="hidden" name="token_a" value="%TOKEN%">
<button name="ok" value="1">Link membership</button> <button name="ok" value="0">Cancel</button></form></body></html>)";

constexpr const char* kDonePage = R"(<!doctype html><html><head><meta charset="utf-8"><title>Channel membership</title></head>
<body style="font-family:sans-serif;margin:24px"><h1>%TEXT%</h1><p>You can go back to the app.</p></body></html>)";

std::string page(std::string text, const std::string& mark, const std::string& value) {
  // The mark must occur in the text, or replace throws. Only its first occurrence is filled, and
  // the value goes in unescaped.
  text.replace(text.find(mark), mark.size(), value);
  return text;
}

// Writes the result where the app waits for it, as the membership service does: with the
// institute's credential, through the realtime database's own interface.
bool writeResult(const httplib::Request& req, const DataStore& data, const std::string& userId, bool success) {
  const auto identity = rtdb::IdentitySettings::load(data);
  // The credential is made for this one write: an ID token for "institute" with the admin flag,
  // valid for five minutes.
  const std::string credential = rtdb::issueToken(
      rtdb::TokenKind::Id, {"institute", true, std::chrono::system_clock::now() + std::chrono::minutes(5)}, identity);
  // This is a request from the server to itself while it still handles the first one, so another
  // worker thread must be free to answer it.
  httplib::Client self("http://" + req.get_header_value("Host"));
  const std::string node = "/rtdb/ytData/" + platform::base64Encode(userId) + ".json?auth=" + credential;
  auto written = self.Put(node, Json{{"success", success}}.dump(), "application/json");
  // The result is empty when no reply arrived at all, so it is tested before the status is read.
  return written && written->status == 200;
}

}  // namespace

void addMediaContentRoutes(RouteContext& context) {
  const DataStore& data = context.data;
  const BackendSettings& settings = context.settings;
  AccountBook& accounts = context.accounts;
  // Shared by the handlers below, and kept alive by them after this function returns.
  auto memberships = std::make_shared<Memberships>();

  context.server.Get("/api/get/purchasedlivecourseclassbytypev2", [&data](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"userid", "type", "include_free_classes"})) return;
    // Only type "1" has classes; other types get an empty list with status 200.
    const Json list = req.get_param_value("type") == "1" ? timetable(data) : Json::array();
    replyJson(res, 200, Json{{"status", 200}, {"msg", "Success"}, {"data", list}, {"message", "Success"}});
  });

  context.server.Get("/api/get/audio_class", [&data, &settings](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"start"})) return;
    const Json list = served(section(data, "audio"), req, settings);
    replyJson(res, 200, Json{{"status", 200}, {"msg", "Success"}, {"data", list}, {"message", "Success"}, {"total", list.size()}});
  });

  context.server.Get("/api/get/shorts", [&data, &settings](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"start"})) return;
    const Json list = served(section(data, "shorts"), req, settings);
    replyJson(res, 200, Json{{"status", 200}, {"message", "Success"}, {"data", list}, {"total", list.size()}});
  });

  // Writes the 401 itself when the session is unknown, so a caller that gets no user only has to
  // return.
  auto student = [&accounts](const httplib::Request& req, httplib::Response& res) -> std::optional<std::string> {
    auto user = sessionUserId(accounts, req.get_header_value("Authorization"));
    if (!user) refuse(res, 401, "Unauthorized");
    return user;
  };

  context.server.Get("/api/ytsubscription/get-yt-membership-details", [memberships, student](const httplib::Request& req, httplib::Response& res) {
    const auto user = student(req, res);
    if (!user) return;
    std::lock_guard lock(memberships->mutex);
    const auto found = memberships->statusByUser.find(*user);
    // A user without an entry was never linked or has disconnected; both read as "not_connected".
    const std::string status = found == memberships->statusByUser.end() ? "not_connected" : found->second;
    replyOk(res, Json{{"connection_status", status}});
  });

  context.server.Post("/api/auth/getOneTimeToken", [memberships, student](const httplib::Request& req, httplib::Response& res) {
    const auto user = student(req, res);
    if (!user) return;
    // The running number makes each token of the run distinct even if the random part repeats, as
    // in "ott-1-48213" and "ott-2-48213".
    const std::string token = "ott-" + std::to_string(++memberships->issued) + "-" + std::to_string(std::random_device{}() % 100000);
    std::lock_guard lock(memberships->mutex);
    memberships->userByToken[token] = *user;
    replyOk(res, token);
  });

  context.server.Post("/api/ytsubscription/disconnectYT", [memberships, student](const httplib::Request& req, httplib::Response& res) {
    const auto user = student(req, res);
    if (!user) return;
    std::lock_guard lock(memberships->mutex);
    // Erasing a user who was never linked does nothing, so a repeated disconnect also succeeds.
    memberships->statusByUser.erase(*user);
    replyOk(res, Json::object(), "Membership disconnected");
  });

  // The membership service's page: the enciphered user id must match the one-time token's.
  context.server.Get("/membership/get/youtube-data", [memberships, &settings](const httplib::Request& req, httplib::Response& res) {
    const std::string token = req.get_param_value("token_a");
    std::string owner;
    {
      std::lock_guard lock(memberships->mutex);
      // The owner is copied out so that the lock can be dropped before deciphering and building
      // the page.
      if (auto found = memberships->userByToken.find(token); found != memberships->userByToken.end()) owner = found->second;
    }
    // The order matters: an unknown token leaves owner empty, and a failed decipher gives an empty
    // string too, so the two would match if the empty owner were not refused first.
    if (req.get_param_value("version") != "3" || owner.empty() || decipher(req.get_param_value("token"), settings) != owner) {
      res.status = 400;
      return res.set_content(page(kDonePage, "%TEXT%", "This link is not valid"), "text/html; charset=utf-8");
    }
    res.set_content(page(kMembershipPage, "%TOKEN%", token), "text/html; charset=utf-8");
  });

  context.server.Post("/membership/result", [memberships, &data](const httplib::Request& req, httplib::Response& res) {
    const std::string token = requestField(req, "token_a");
    // Any value but "1", a missing one included, counts as cancelling.
    const bool success = requestField(req, "ok") == "1";
    std::string owner;
    {
      std::lock_guard lock(memberships->mutex);
      if (auto found = memberships->userByToken.find(token); found != memberships->userByToken.end()) {
        owner = found->second;
        // Finding and erasing happen under one lock, so of two posts with the same token only one
        // gets the owner. A cancelled link uses up the token too, but leaves the earlier status as
        // it was.
        memberships->userByToken.erase(found);  // one time
        if (success) memberships->statusByUser[owner] = "connected";
      }
    }
    if (owner.empty()) {
      res.status = 400;
      return res.set_content(page(kDonePage, "%TEXT%", "This link has been used"), "text/html; charset=utf-8");
    }
    // Runs after the lock is released, so a slow write does not hold up the other membership
    // routes. The token is already spent here, so another try after a 502 needs a new one.
    if (!writeResult(req, data, owner, success)) {
      res.status = 502;
      return res.set_content(page(kDonePage, "%TEXT%", "The app could not be told"), "text/html; charset=utf-8");
    }
    res.set_content(page(kDonePage, "%TEXT%", success ? "Your membership is linked" : "Linking was cancelled"), "text/html; charset=utf-8");
  });
}

}  // namespace devserver
