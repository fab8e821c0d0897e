/*
 * Answers the current-affairs, posts, blogs and group-link endpoints from one sample document,
 * asked of the data store on each request. The list handlers check the query, take a list or cut a
 * page of it, pass that through `served` and wrap it in a status envelope. The only state kept
 * between requests is the counter of invite links, which its handler shares through a pointer and
 * guards with a mutex.
 */
#include <map>
#include <memory>
#include <mutex>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "devserver/envelope.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kBlogPage = 10;
constexpr std::size_t kFirstPage = 10;  // the current-affairs bytes and videos at "start" "0"

// A missing document or section gives an empty array, so the endpoints answer with an empty list
// instead of failing. The key is checked first because operator[] on a const object must not be
// given an absent key.
Json section(const DataStore& data, const char* name) {
  const Json social = data.read("content/social").value_or(Json::object());
  return social.contains(name) ? social[name] : Json::array();
}

std::optional<std::size_t> offset(const std::string& text) {
  // Digits alone pass, so "-1", " 5" and "" give no offset. Six digits at most keep the value at
  // 999999 or below, so stoul cannot overflow or throw.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 6) return std::nullopt;
  return static_cast<std::size_t>(std::stoul(text));
}

// The institute's blogs, newest first; every fourth id a number, as the back-end sometimes writes it.
Json blogs(std::size_t count) {
  static const char* topics[] = {"How to revise Physics in 30 days", "Five mistakes in JEE Chemistry", "A day in the life of a topper",
                                 "Time tables that work",            "Reading NCERT the right way",   "Mock tests: when and how many",
                                 "Sleep and memory",                 "Organic chemistry without fear", "Coordinate geometry shortcuts",
                                 "Board exams and JEE together",     "Choosing a college",            "What the cut-offs tell you",
                                 "Managing exam stress",             "Notes that you will reread",    "The last week before the exam"};
  Json list = Json::array();
  // The day counts down from 16 at n = 0 to 1 at n = 15, so dates stay valid for a count of up to
  // 16. Titles repeat from the sixteenth blog on.
  for (std::size_t n = 0; n < count; ++n) {
    const std::string slug = "blog-" + std::to_string(n + 1);
    // For example n = 2 has the string "1702" and n = 3 the number 1703.
    list.push_back(Json{{"id", n % 4 == 3 ? Json(static_cast<int>(1700 + n)) : Json(std::to_string(1700 + n))},
                        {"title", topics[n % std::size(topics)]},
                        {"thumbnail", std::string("http://HOST/files/banners/") + (n % 2 ? "notes" : "course") + ".png"},
                        {"content_url", "http://HOST/files/reading/" + slug + ".html"},
                        {"enable", "1"},
                        {"datetime", fmt::format("2026-12-{:02d} 08:00:00", 16 - static_cast<int>(n))},
                        {"deleted", "0"}});
  }
  return list;
}

// `start` is the index of an item, not of a page: with 23 items and a size of 10, a start of 20
// gives items 20 to 22 and a start of 23 gives none.
Json page(const Json& all, std::size_t start, std::size_t size) {
  Json list = Json::array();
  for (std::size_t i = start; i < all.size() && list.size() < size; ++i) list.push_back(all[i]);
  return list;
}

bool listed(const Json& ids, const std::string& id) {
  // The type is checked before the value is taken, since get<std::string>() throws on a number; a
  // number in the list therefore matches no id.
  for (const auto& each : ids)
    if (each.is_string() && each.get<std::string>() == id) return true;
  return false;
}

}  // namespace

void addSocialRoutes(RouteContext& context) {
  // The handlers go on using the store and the settings after this function returns, so both must
  // outlive the server's handlers.
  const DataStore& data = context.data;
  const BackendSettings& settings = context.settings;

  context.server.Get("/api/get/current_affairs_byte", [&data, &settings](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"start", "language"})) return;
    const auto start = offset(requestField(req, "start"));
    if (!start) return refuse(res, 400, "start must be a whole number");
    // The page is cut before `served` sees it, so only the rows that go out are worked on.
    const Json list = served(page(section(data, "bytes"), *start, kFirstPage), req, settings);
    replyJson(res, 200, Json{{"status", 200}, {"message", "Success"}, {"data", list}});
  });

  context.server.Get("/api/get/examspecialv2", [&data, &settings](const httplib::Request& req, httplib::Response& res) {
    // No hasQuery here: a missing "start" reads as "", which `offset` turns down, so it gets the
    // same 400 as a malformed one.
    const auto start = offset(requestField(req, "start"));
    if (!start) return refuse(res, 400, "start must be a whole number");
    const Json all = section(data, "videos");
    const Json list = served(page(all, *start, kFirstPage), req, settings);
    // "total" counts the whole list, not the page.
    replyJson(res, 200, Json{{"status", 200}, {"msg", "Success"}, {"data", list}, {"message", "Success"}, {"total", all.size()}});
  });

  // The whole list at "-1": daily ("type" "1") and monthly ("2") documents mixed.
  context.server.Get("/api/get/currentaffairs", [&data, &settings](const httplib::Request& req, httplib::Response& res) {
    // "start" has to be present, but its value changes nothing in the reply.
    if (!hasQuery(req, res, {"start"})) return;
    const Json list = served(section(data, "documents"), req, settings);
    replyJson(res, 200, Json{{"status", 200}, {"message", "Success"}, {"data", list}, {"total", list.size()}});
  });

  // Every post whatever the course; "-1" (the drawer) and "" (the home) alike.
  context.server.Get("/api/get/getposts", [&data, &settings](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"courseid", "start"})) return;
    const Json list = served(section(data, "posts"), req, settings);
    replyJson(res, 200, Json{{"status", 200}, {"message", "Success"}, {"data", list}, {"total", list.size()}});
  });

  // Pages of ten from `start`; past the end an empty page.
  context.server.Get("/api/get/blogsv2", [&data, &settings](const httplib::Request& req, httplib::Response& res) {
    const auto start = offset(requestField(req, "start"));
    if (!start) return refuse(res, 400, "start must be a whole number");
    // Without a "blog_count" the count is 0 and the reply an empty list with a total of 0. The
    // value must be a number, or the conversion below throws.
    const Json count = data.read("content/social").value_or(Json::object()).value("blog_count", Json(0));
    const Json all = blogs(count.get<std::size_t>());
    replyJson(res, 200, Json{{"status", 200}, {"message", "Success"}, {"data", served(page(all, *start, kBlogPage), req, settings)},
                             {"total", all.size()}});
  });

  // A course's or folder course's groups, and a test series' (whose groups are every series').
  context.server.Get("/api/get/telegram", [&data](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"course_id", "item_type"})) return;
    const std::string course = requestField(req, "course_id"), type = requestField(req, "item_type");
    Json list = Json::array();
    // The group's type must match in each case; type "3" merely skips the comparison of the
    // course.
    for (const auto& group : section(data, "telegram_groups"))
      if (group.value("item_type", "") == type && (type == "3" || group.value("course_id", "") == course)) list.push_back(group);
    replyJson(res, 200, Json{{"status", 200}, {"message", "Success"}, {"data", list}});
  });

  // The one-time invite, its status in the body: an item listed as connected answers 409; one
  // listed as pending has no link at its first request (404) and one from the second on; others
  // have theirs at once.
  auto asked = std::make_shared<std::pair<std::mutex, std::map<std::string, int>>>();
  context.server.Get("/api/telegram/fetchTelegramLink", [&data, asked](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"item_type", "item_id"})) return;
    const std::string id = requestField(req, "item_id"), type = requestField(req, "item_type");
    const Json links = data.read("content/social").value_or(Json::object()).value("telegram_links", Json::object());
    // This check comes before the counter, so requests for a connected item are not counted.
    if (listed(links.value("connected", Json::array()), id))
      return replyJson(res, 200, Json{{"status", 409}, {"message", "Already connected"}, {"data", Json::object()}});
    int count = 0;
    {
      // Handlers can run on several threads at once. The lock covers only the counter; the reply
      // is built from the copy in `count`.
      std::lock_guard lock(asked->first);
      // A new key starts at 0, so the first request makes it 1. The key holds type and id but no
      // student, so all students advance the same counter, while "1-12" and "3-12" count apart.
      count = ++asked->second[type + "-" + id];
    }
    if (listed(links.value("pending", Json::array()), id) && count == 1)
      return replyJson(res, 200, Json{{"status", 404}, {"message", "Link not generated yet"}, {"data", Json::object()}});
    // The count ends the link, so each request gets a different one: type "1" and id "12" end in
    // "1-12-3" at the third request. A pending item's first link ends in 2.
    const std::string link = "https://t.me/+brightfen-" + type + "-" + id + "-" + std::to_string(count);
    replyJson(res, 200, Json{{"status", 200}, {"message", "Success"}, {"data", {{"invite_link", link}}}});
  });
}

}  // namespace devserver
