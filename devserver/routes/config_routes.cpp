#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <nlohmann/json.hpp>

#include "devserver/envelope.h"
#include "devserver/routes/bought_items.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kBrokenProductTerm = "broken product";

// The address the client reached us by, so handed-out document addresses work on any port.
std::string rootOf(const httplib::Request& req) { return "http://" + req.get_header_value("Host") + "/"; }

std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The sample's matches: every entry whose name holds the term, ignoring case (an empty term
// matches everything).
Json matching(const Json& sample, const std::string& term) {
  Json reply{{"status", 200}, {"message", "Success"}};
  const std::string wanted = lowered(term);
  for (const auto& [list, entries] : sample.items()) {
    Json kept = Json::array();
    for (const auto& entry : entries) {
      const std::string name = entry.value("course_name", entry.value("title", ""));
      if (lowered(name).find(wanted) != std::string::npos) kept.push_back(entry);
    }
    reply[list] = std::move(kept);
  }
  return reply;
}

// Sample addresses written "{root}..." point back at this server, whatever its port.
void rooted(Json& value, const std::string& root) {
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    if (text.rfind("{root}", 0) == 0) value = root + text.substr(6);
  } else if (value.is_structured()) {
    for (auto& child : value) rooted(child, root);
  }
}

bool plainName(const std::string& name) {
  return !name.empty() && name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-") == std::string::npos;
}

std::optional<std::string> fileText(const DataStore& data, const std::string& relative) {
  std::ifstream in(data.root() / relative, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A picture drawn at build time (make_pictures.sh), when there is one of that name.
std::optional<std::string> drawnPicture(const std::string& file) {
  std::ifstream in(std::filesystem::path(BF_DEVSERVER_PICTURES_DIR) / file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

void addConfigRoutes(RouteContext& context) {
  const DataStore& data = context.data;

  // The settings documents live on a static host: the reply names them by address.
  context.server.Get("/api/get/appsettingsurlv2", [](const httplib::Request& req, httplib::Response& res) {
    const std::string root = rootOf(req);
    replyJson(res, 200,
              Json{{"status", 200},
                   {"message", "Success"},
                   {"social_links_url", root + "files/social_links"},
                   {"data", root + "files/app_settings"}});
  });

  // The student's chosen categories, echoed back with the previous choice the header carried.
  context.server.Post("/api/post/update_user_app_category", [](const httplib::Request& req, httplib::Response& res) {
    std::string categories;
    std::string userId;
    for (const auto& [name, part] : req.files) {
      if (name == "app_category") categories = part.content;
      if (name == "userid") userId = part.content;
    }
    if (categories.empty() || userId.empty()) {
      refuse(res, 400, "app_category and userid are required");
      return;
    }
    replyOk(res, Json{{"app_category", categories}, {"userid", userId},
                      {"previous", req.get_header_value("user_app_category")}}, "Categories updated");
  });

  // The search takes a JSON body although its path is a "get/" one.
  context.server.Post("/api/get/search", [&data](const httplib::Request& req, httplib::Response& res) {
    const Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("search_term") || !body["search_term"].is_string()) {
      refuse(res, 400, "search_term is required");
      return;
    }
    const std::string term = body["search_term"].get<std::string>();
    Json reply = matching(data.read("catalogue/search").value_or(Json::object()), term);
    // A fault a student can reach: this term adds a store product without its description.
    if (term == kBrokenProductTerm)
      reply["products"].push_back(Json{{"id", "99"}, {"title", "Broken product"}, {"mrp", "10"}, {"price", "10"},
                                       {"price_without_shipping", "10"}, {"shipping_price", "0"}, {"image", ""}});
    replyJson(res, 200, reply);
  });

  // The institute's quick links, their pictures and the pages they open are served here.
  context.server.Get("/api/get/quick_links", [&data](const httplib::Request& req, httplib::Response& res) {
    Json reply = data.read("api/get/quick_links").value_or(Json::object());
    rooted(reply, rootOf(req));
    replyJson(res, 200, reply);
  });
  context.server.Get(R"(/files/pictures/([a-z0-9_\-]+)\.png)", [&data](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1].str();
    std::optional<std::string> bytes;
    if (plainName(name)) {
      bytes = drawnPicture(name + ".png");
      if (!bytes) bytes = fileText(data, "pictures/" + name + ".png");
    }
    if (!bytes) {
      res.status = 404;
      res.set_content("Not found", "text/plain");
      return;
    }
    res.set_content(*bytes, "image/png");
  });
  context.server.Get(R"(/files/pages/([a-z0-9_\-]+))", [](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1].str();
    res.set_content("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + name + "</title></head><body style=\"font-family:sans-serif;padding:24px\"><h1>" + name +
                        "</h1><p>A page of the sample institute.</p></body></html>",
                    "text/html");
  });

  // The folder catalogue has categories of its own.
  context.server.Get("/api/get/coursecategories", [&data](const httplib::Request& req, httplib::Response& res) {
    const bool folder = req.get_param_value("folder_course") == "1";
    replyJson(res, 200, data.read(folder ? "catalogue/folder_course_categories" : "api/get/coursecategories").value_or(Json::object()));
  });

  // The pass service lists the student's passes by the user id the app sends (Asha's is
  // active, 102's paid and expired, Tessa's unpaid; others have none).
  context.server.Get("/testpass/get/test_pass_subscription_list", [&data](const httplib::Request& req, httplib::Response& res) {
    if (req.get_param_value("client_api_url").empty()) {
      refuse(res, 400, "client_api_url is required");
      return;
    }
    const Json passes = data.read("catalogue/test_pass_subscriptions").value_or(Json::object());
    const std::string userId = req.get_header_value("User-ID");
    replyJson(res, 200, Json{{"message", "Success"}, {"status", 200},
                             {"data", passes.value(userId, Json::array())}, {"total", 1}, {"ip", "127.0.0.1"},
                             {"edu_ip", ""}, {"app_category", ""}});
  });

  // The student's bought courses, by the user id the app sends: the sample's, then those bought
  // here.
  context.server.Get("/api/get/mycoursev2", [&data, &book = context.purchases](const httplib::Request& req, httplib::Response& res) {
    const std::string userId = req.get_param_value("userid");
    if (userId.empty()) {
      refuse(res, 400, "userid is required");
      return;
    }
    const Json students = data.read("catalogue/my_courses").value_or(Json::object());
    Json courses = students.value(userId, Json::array());
    for (Json& bought : boughtCoursesOf(data, book, userId)) courses.push_back(std::move(bought));
    replyOk(res, courses);
  });

  // What a document host saw of the request: lets tests see which credentials left the app.
  context.server.Get("/files/echo", [](const httplib::Request& req, httplib::Response& res) {
    Json headers = Json::object();
    for (const auto& [name, value] : req.headers)
      if (name.rfind("REMOTE_", 0) != 0 && name.rfind("LOCAL_", 0) != 0) headers[name] = value;
    replyJson(res, 200, Json{{"tiles", Json::array()}, {"headers", headers}});
  });

  // The static document host: no client checks, plain files.
  context.server.Get(R"(/files/([A-Za-z0-9_\-]+))", [&data](const httplib::Request& req, httplib::Response& res) {
    auto body = data.read("files/" + req.matches[1].str());
    if (!body) {
      res.status = 404;
      res.set_content("Not found", "text/plain");
      return;
    }
    replyJson(res, 200, *body);
  });
}

}  // namespace devserver
