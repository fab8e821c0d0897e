/*
 * Lists the sample's test series, pages through the sections of chosen ones and puts together
 * practice tests of computed sums. The comma-joined series ids become a set, the set picks the
 * sections, and each asked section then yields its questions by number. Nothing is kept between
 * requests and nothing is random, so the same request over the same sample gives the same test.
 */
#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "devserver/envelope.h"
#include "devserver/routes/test_maker_routes.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// Empty pieces and repeats drop out: "31,,32,31" gives 31 and 32. An empty text gives an empty
// set, and with it no sections.
std::set<std::string> idsOf(const std::string& joined) {
  std::set<std::string> ids;
  std::stringstream in(joined);
  for (std::string id; std::getline(in, id, ',');)
    if (!id.empty()) ids.insert(id);
  return ids;
}

// The sections of the chosen series in the sample's order, as the app reads them.
Json sectionsOf(const Json& sample, const std::set<std::string>& series) {
  Json list = Json::array();
  for (const auto& section : sample.value("sections", Json::array())) {
    const auto owners = section.value("series", Json::array());
    // One chosen owner is enough, and a section that two chosen series share is still listed once.
    // A section without owners is skipped, as none_of is true for an empty list.
    if (std::none_of(owners.begin(), owners.end(), [&](const Json& id) { return series.contains(id.get<std::string>()); })) continue;
    Json shown = section;
    // The owners serve only the choice above; the reply goes out without them.
    shown.erase("series");
    list.push_back(shown);
  }
  return list;
}

// Question `number` (from 1) of a section's bank: a sum with four choices, the right one moving.
Json bankQuestion(const Json& section, int number, const std::string& seriesId) {
  // The section id must be a number in text, or stoi throws.
  const int seed = std::stoi(section.value("section_id", "0"));
  // For section 2, question 1: a = 3 + 13 % 40 = 16, b = 2 + 7 % 30 = 9 and the sum is 25.
  const int a = 3 + (number * 7 + seed * 3) % 40, b = 2 + (number * 5 + seed) % 30, sum = a + b;
  const int right = number % 4;
  // The offsets all differ and only the first is 0, so the four choices are distinct and exactly
  // one is right.
  const int offsets[4] = {0, 1, -1, 2};
  // Section 2, question 1 has the id "2001". The three padded digits keep ids of different
  // sections apart while a bank has fewer than 1000 questions.
  Json question{{"question_ui_type", "1"},
                {"id", fmt::format("{}{:03}", seed, number)},
                {"test_series_id", seriesId},
                {"test_id", ""},
                {"question_type", "1"},
                {"question", fmt::format("<p>{}, question {}: what is {} + {}?</p>", section.value("section_title", ""), number, a, b)}};
  for (int option = 0; option < 10; ++option) {
    std::string text;
    // Rotates the offsets so that the 0 lands on `right`; the + 4 keeps the index from going
    // negative. With a sum of 25 and right = 1 the choices read 27, 25, 26, 24.
    if (option < 4) text = std::to_string(sum + offsets[(option - right + 4) % 4]);
    question["option_" + std::to_string(option + 1)] = text;
  }
  for (int option = 1; option <= 10; ++option) question["option_image_" + std::to_string(option)] = "";
  for (int image = 1; image <= 3; ++image) question["image_link_" + std::to_string(image)] = "";
  // `right` counts from 0 and the option keys from 1, so right = 1 is answered by "2", the text
  // under "option_2".
  question["answer"] = std::to_string(right + 1);
  question["solution_heading"] = "Solution";
  question["solution_text"] = fmt::format("<p>{} + {} = {}</p>", a, b, sum);
  question["solution_image_1"] = "";
  question["solution_image_2"] = "";
  question["solution_video"] = "";
  question["difficulty_level"] = "medium";
  question["topic"] = section.value("section_title", "");
  question["exam"] = "Practice";
  question["section_id"] = section.value("section_id", "");
  question["subject"] = section.value("section_title", "");
  question["concept"] = "Addition";
  question["report_count"] = "0";
  question["positive_marks"] = "1";
  question["negative_marks"] = "0.25";
  question["question_heading"] = "";
  question["directive"] = "";
  return question;
}

// The body for a request that is well formed but cannot be met: callers send it with HTTP 200, and
// the status inside tells the client.
Json refusal(int status, const std::string& message) {
  return Json{{"status", status}, {"msg", "error"}, {"data", nullptr}, {"message", message}};
}

}  // namespace

void addTestMakerRoutes(RouteContext& context) {
  auto& server = context.server;
  const BackendSettings& settings = context.settings;
  // Bound to the store by reference, so the copies of this closure in the handlers all read the
  // same store.
  auto sample = [&data = context.data] { return data.read("tests/test_maker").value_or(Json::object()); };

  // The settings are named in the capture because [=] alone would copy them into the handler.
  server.Get("/api/Test_maker/get_test_series", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    replyJson(res, 200, Json{{"status", 200}, {"msg", "ok"}, {"data", served(sample().value("test_series", Json::array()), req, settings)},
                             {"message", "Success"}});
  });

  // A page of the chosen series' sections from `start`, the sample's page size at a time.
  server.Get("/api/Test_maker/test_section", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"test_series_id", "start"})) return;
    int start = 0;
    try {
      // stoi takes a leading number and allows a sign: "20x" is read as 20, and "-1" passes here
      // and is raised to 0 below.
      start = std::stoi(req.get_param_value("start"));
    } catch (const std::exception&) {
      refuse(res, 400, "start must be a number");
      return;
    }
    const Json data = sample();
    const Json all = sectionsOf(data, idsOf(req.get_param_value("test_series_id")));
    const int size = data.value("page_size", 10);
    Json page = Json::array();
    // With 23 sections and a size of 10, a start of 20 gives sections 20 to 22; a start past the
    // end gives an empty page.
    for (int i = std::max(start, 0); i < static_cast<int>(all.size()) && i < std::max(start, 0) + size; ++i) page.push_back(all[i]);
    replyJson(res, 200, Json{{"status", 200}, {"msg", "ok"}, {"data", served(page, req, settings)}, {"message", "Success"}});
  });

  // A practice test: the asked number of questions from each chosen section, in the asked order.
  server.Post("/api/Test_maker/generate_questions", [=](const httplib::Request& req, httplib::Response& res) {
    auto body = jsonBody(req, res, {"test_series_id", "total_time"});
    if (!body) return;
    if (!body->contains("test_sections") || !(*body)["test_sections"].is_array() || (*body)["test_sections"].empty()) {
      refuse(res, 400, "test_sections is required");
      return;
    }
    const std::string seriesId = (*body)["test_series_id"].get<std::string>();
    // Sections are looked up only among those of the chosen series, so an id that exists elsewhere
    // in the sample still gets the 404 below.
    const Json offered = sectionsOf(sample(), idsOf(seriesId));
    Json questions = Json::array(), sections = Json::array();
    // The first entry that fails ends the request, and what was gathered before it is dropped: the
    // client gets a whole test or none.
    for (const auto& asked : (*body)["test_sections"]) {
      const std::string id = asked.value("section_id", "");
      int count = 0;
      try {
        // A missing count reads as "", on which stoi throws, so it gets the same 400 as a word.
        count = std::stoi(asked.value("number_of_questions", ""));
      } catch (const std::exception&) {
        refuse(res, 400, "number_of_questions must be a number");
        return;
      }
      const auto section = std::find_if(offered.begin(), offered.end(), [&](const Json& s) { return s.value("section_id", "") == id; });
      if (section == offered.end()) {
        replyJson(res, 200, refusal(404, "Section " + id + " is not in the chosen test series"));
        return;
      }
      const int available = std::stoi(section->value("max_questions", "0"));
      if (count < 1 || count > available) {
        replyJson(res, 200, refusal(400, fmt::format("{} has {} questions", section->value("section_title", ""), available)));
        return;
      }
      // Numbering starts at 1 in each section, so a smaller count gives the first questions of a
      // larger one.
      for (int number = 1; number <= count; ++number) questions.push_back(bankQuestion(*section, number, seriesId));
      sections.push_back(Json{{"section_id", id},
                              {"section_title", section->value("section_title", "")},
                              {"section_image_link", ""},
                              {"is_optional", "0"},
                              {"cutoff_score", "0"},
                              {"part_title", ""},
                              {"max_question", count}});
    }
    replyJson(res, 200, Json{{"status", 200}, {"msg", "ok"}, {"data", Json{{"questions", questions}, {"sections", sections}}},
                             {"message", "Questions generated"}});
  });
}

}  // namespace devserver
