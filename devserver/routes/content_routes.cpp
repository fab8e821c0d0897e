/*
 * Serves the sample's reading matter: study material, store products, notes, job notifications and
 * the web pages they link to. The JSON handlers take a section of the content/reading document,
 * most pick a list inside it by a request field, and wrap the result in a success envelope. Lists
 * of full entries also pass through served with the request and settings, while plain category
 * names do not. One notes category is built in code instead of read, so that paging has more than
 * one page to show. No state is kept between requests.
 */
#include <nlohmann/json.hpp>

#include "devserver/envelope.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// The notes-PDF category that fills more than one page of the server's 20.
constexpr const char* kLongCategory = "Quant Practice Sets";
// With pages of 20, start 0 gives sets 1 to 20, start 20 gives the last five, and start 25 gives
// an empty page.
constexpr int kLongCategorySize = 25;
constexpr std::size_t kPageSize = 20;

// A missing document or section comes back as null instead of failing. The contains check is
// needed because reading is const, and operator[] on a const object must not be given an absent
// key.
Json section(const DataStore& data, const char* name) {
  const Json reading = data.read("content/reading").value_or(Json::object());
  return reading.contains(name) ? reading[name] : Json();
}

// Accepts the null that section returns, so a missing section and an unknown key both end as an
// empty array.
Json listUnder(const Json& map, const std::string& key) { return map.is_object() && map.contains(key) ? map[key] : Json::array(); }

// The long category's practice sets: every fifth free, the rest priced, the first with a cover.
Json practiceSets() {
  Json sets = Json::array();
  for (int n = 1; n <= kLongCategorySize; ++n) {
    // Sets 1, 6, 11, 16 and 21 are free. The flag also drives demo_pdf, mrp and price, so a free
    // set has no demo and costs 0.
    const bool free = n % 5 == 1;
    sets.push_back(Json{{"id", std::to_string(7000 + n)},
                        {"title", "Quant Practice Set " + std::to_string(n)},
                        {"pdf_link", "http://HOST/files/pdf/quant-set-" + std::to_string(n) + ".pdf"},
                        {"demo_pdf", free ? "" : "http://HOST/files/pdf/quant-set-sample.pdf"},
                        {"save_flag", "1"},
                        {"free_status", free ? "1" : "0"},
                        {"mrp", free ? "0" : "99"},
                        {"price", free ? "0" : "49"},
                        {"image", n == 1 ? "http://HOST/files/pictures/syllabus.png" : ""},
                        {"price_kicker", "0"},
                        {"validity", "180"},
                        {"purchased_status", "0"}});
  }
  return sets;
}

// Whole-number text, or none.
std::optional<std::size_t> offset(const std::string& text) {
  // The six-character limit keeps stoul from overflowing, since the largest value is 999999. It
  // counts leading zeros too, so "0000020" is refused.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 6) return std::nullopt;
  return static_cast<std::size_t>(std::stoul(text));
}

// The name stands here twice, in the title and in the heading, so the handler has to replace every
// occurrence.
constexpr const char* kReadingPage = R"(<!doctype html><html><head><meta charset="utf-8"><title>%NAME%</title></head>
<body style="font-family:sans-serif;margin:24px"><h1>%NAME%</h1><p>This page is published by the institute.</p></body></html>)";

}  // namespace

// The handlers hold references to the data store and the settings, so both must outlive the
// server's last request.
void addContentRoutes(RouteContext& context) {
  const DataStore& data = context.data;
  const BackendSettings& settings = context.settings;

  context.server.Get("/api/get/studymaterialbytype", [&data, &settings](const httplib::Request& req, httplib::Response& res) {
    const std::string type = requestField(req, "type");
    // Here start only has to be present; its value is not used and the whole list is returned.
    if (type.empty() || requestField(req, "start").empty()) return refuse(res, 400, "start and type are required");
    const Json list = served(listUnder(section(data, "study_material"), type), req, settings);
    // The total is counted after served has run, so it matches the list that is sent.
    replyJson(res, 200, Json{{"message", "Success"}, {"status", 200}, {"data", list}, {"total", list.size()}});
  });

  context.server.Get("/api/get/productlist", [&data, &settings](const httplib::Request& req, httplib::Response& res) {
    const Json list = served(section(data, "store"), req, settings);
    // A missing store section is null at this point; the is_array check makes the client receive
    // an empty array instead.
    replyJson(res, 200, Json{{"status", 200}, {"message", "Success"}, {"data", list.is_array() ? list : Json::array()}});
  });

  context.server.Get("/api/get/notes_unique_categories", [&data](const httplib::Request&, httplib::Response& res) {
    Json list = Json::array();
    // Iterating over null runs zero times, so a missing section gives an empty list.
    for (const auto& name : section(data, "notes_categories")) list.push_back(Json{{"category", name}});
    replyJson(res, 200, Json{{"status", 200}, {"msg", "Success"}, {"data", list}, {"message", "Success"}});
  });

  context.server.Get("/api/get/notes_list", [&data, &settings](const httplib::Request& req, httplib::Response& res) {
    if (requestField(req, "start").empty()) return refuse(res, 400, "start is required");
    // A category the section lacks gives an empty list with status 200, not a refusal.
    const Json list = served(listUnder(section(data, "notes"), requestField(req, "category")), req, settings);
    replyJson(res, 200, Json{{"status", 200}, {"msg", "Success"}, {"data", list}, {"message", "Success"}});
  });

  context.server.Get("/api/get/notes2_unique_categories", [&data](const httplib::Request&, httplib::Response& res) {
    Json list = Json::array();
    for (const auto& name : section(data, "notes2_categories")) list.push_back(Json{{"category", name}});
    replyJson(res, 200, Json{{"status", 200}, {"msg", "Success"}, {"data", list}, {"message", "Success"}});
  });

  // Pages of 20 from `start`; a start past the end gives an empty page.
  context.server.Get("/api/get/notes2_list", [&data, &settings](const httplib::Request& req, httplib::Response& res) {
    const auto start = offset(requestField(req, "start"));
    if (!start) return refuse(res, 400, "start must be a whole number");
    const std::string category = requestField(req, "category");
    // The long category is tested first, so an entry of the same name in the sample would not be
    // used.
    const Json all = category == kLongCategory ? practiceSets() : listUnder(section(data, "notes2"), category);
    Json page = Json::array();
    for (std::size_t i = *start; i < all.size() && page.size() < kPageSize; ++i) page.push_back(all[i]);
    // The page is cut before served runs, so it handles at most 20 entries.
    replyJson(res, 200, Json{{"status", 200}, {"msg", "Success"}, {"data", served(page, req, settings)}, {"message", "Success"}});
  });

  context.server.Get("/api/get/job_notifications", [&data, &settings](const httplib::Request& req, httplib::Response& res) {
    const std::string category = requestField(req, "category");
    if (category.empty()) return refuse(res, 400, "category is required");
    const Json list = served(listUnder(section(data, "jobs"), category), req, settings);
    replyJson(res, 200, Json{{"status", 200}, {"message", "Success"}, {"data", list}, {"total", list.size()}});
  });

  // The web pages some documents and alerts link to.
  context.server.Get(R"(/files/reading/([A-Za-z0-9_-]+)\.(html|PDF))", [](const httplib::Request& req, httplib::Response& res) {
    std::string page = kReadingPage;
    const std::string name = req.matches[1].str();
    // The search resumes where the name was just inserted. It ends because the route pattern
    // allows no percent sign in a name.
    for (auto at = page.find("%NAME%"); at != std::string::npos; at = page.find("%NAME%", at)) page.replace(at, 6, name);
    res.set_content(page, "text/html; charset=utf-8");
  });
}

}  // namespace devserver
