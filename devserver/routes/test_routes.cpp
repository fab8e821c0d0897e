#include <nlohmann/json.hpp>

#include "devserver/envelope.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

Json sectionReply(Json sections) {
  return Json{{"status", 200}, {"msg", "ok"}, {"data", std::move(sections)}, {"message", "Success"}};
}

}  // namespace

void addTestRoutes(RouteContext& context) {
  auto& server = context.server;
  const DataStore& data = context.data;
  auto institute = [&data] { return data.read("tests/institute").value_or(Json::object()); };

  server.Get("/api/Test_Series/test_section", [institute](const httplib::Request& req, httplib::Response& res) {
    if (!req.has_param("test_title_id")) {
      refuse(res, 400, "test_title_id is required");
      return;
    }
    const Json sections = institute().value("sections", Json::object());
    replyJson(res, 200, sectionReply(sections.value(req.get_param_value("test_title_id"), Json::array())));
  });

  // Question papers and their second-language copies: whole files on the document host.
  server.Get(R"(/files/tests/papers/([0-9]+_[a-z]+)\.json)", [&data](const httplib::Request& req, httplib::Response& res) {
    auto paper = data.read("tests/papers/" + req.matches[1].str());
    if (!paper) {
      res.status = 404;
      return;
    }
    replyJson(res, 200, *paper);
  });
}

}  // namespace devserver
