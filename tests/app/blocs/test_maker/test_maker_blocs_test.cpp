/*
 * Exercises the test maker from reading its JSON records up to the two blocs that list series and
 * sections. The record tests work on JSON alone, while the others derive from DashboardFixture and
 * send requests through `network` to the fixture's `server`. That server logs the parameters it
 * was asked with and can be told through `faults()` to answer badly on a given path. The bloc
 * tests add an event, gather the emitted states until a wanted one appears, then check those
 * states and the request log. Steps that need a good reply again clear the fault first.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/api/network_exceptions.h"
#include "app/api/test_maker_requests.h"
#include "app/blocs/test_maker_home/test_maker_home_bloc.h"
#include "app/blocs/test_maker_sections/test_maker_sections_bloc.h"
#include "app/models/tests/test_maker_generate_questions_response.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using models::Json;
using models::JsonReadError;
using models::TestMakerSectionData;
using models::TestMakerSectionResponse;
using models::TestMakerTestSeriesResponse;

Json sectionJson() {
  // All values are text, `max_questions` included. The record test relies on that: one of its
  // cases puts the number 120 in place of the text and expects a refusal.
  return Json{{"section_id", "501"}, {"section_image_link", "http://x/p.png"}, {"section_title", "Number Series"},
              {"max_questions", "120"}};
}

TEST(TestMakerRecordsTest, EveryKeyIsRequiredWithItsKindAndWrittenBackInOrder) {
  const Json series{{"status", 200}, {"msg", "ok"}, {"data", Json::array({Json{{"id", "12"}, {"name", "Banking"}, {"logo", "l"}}})},
                    {"message", "Success"}};
  const auto parsed = TestMakerTestSeriesResponse::fromJson(series);
  EXPECT_EQ(parsed.data.at(0).name, "Banking");
  EXPECT_EQ(parsed.toJson(), series);
  const Json sections{{"status", 200}, {"msg", "ok"}, {"data", Json::array({sectionJson()})}, {"message", "Success"}};
  const auto page = TestMakerSectionResponse::fromJson(sections);
  EXPECT_EQ(page.data.at(0).maxQuestions, "120") << "kept as text";
  // Comparing the dumped text also catches a value written back in another form, such as 120 for
  // "120".
  EXPECT_EQ(page.toJson().dump(), sections.dump()) << "the keys in their order";

  // Each case makes one change to a reply that is known to read, so a throw can be put down to
  // that change. `what` names the case when the check fails.
  struct Case {
    const char* what;
    std::function<void(Json&)> change;
  } cases[] = {
      {"no msg", [](Json& j) { j.erase("msg"); }},
      {"no message", [](Json& j) { j.erase("message"); }},
      {"status as text", [](Json& j) { j["status"] = "200"; }},
      {"data not a list", [](Json& j) { j["data"] = Json::object(); }},
      {"data null", [](Json& j) { j["data"] = nullptr; }},
      {"a section without max_questions", [](Json& j) { j["data"][0].erase("max_questions"); }},
      {"max_questions as a number", [](Json& j) { j["data"][0]["max_questions"] = 120; }},
      {"a null title", [](Json& j) { j["data"][0]["section_title"] = nullptr; }},
      {"a row that is not a map", [](Json& j) { j["data"][0] = "501"; }},
  };
  for (const auto& c : cases) {
    // Every case starts from a fresh copy. With a shared one, the `msg` erased by the first case
    // would make the later cases throw whatever their own change did.
    Json broken = sections;
    c.change(broken);
    EXPECT_THROW(TestMakerSectionResponse::fromJson(broken), JsonReadError) << c.what;
  }
  // The table above goes through the section response alone, so the series record gets its own
  // check for a missing key.
  Json noLogo = series;
  noLogo["data"][0].erase("logo");
  EXPECT_THROW(TestMakerTestSeriesResponse::fromJson(noLogo), JsonReadError);
}

class TestMakerEndpointsTest : public testing::DashboardFixture {};

TEST_F(TestMakerEndpointsTest, TheListsAreAskedWithTheirKeysOnlyAndFailByTheirStatus) {
  // A linked course is set on purpose, so that the parameter checks below would fail if it were
  // sent along. It is reset once they are done.
  config().currentLinkedCourseId = "77";  // these two carry no linked-course values
  const auto series = wait(getTestMakerTestSeries(network));
  ASSERT_EQ(series.data.size(), 7u);
  EXPECT_EQ(series.data[0].id, "12");
  // Only the end of the address is compared, which keeps the test independent of the host and port
  // in front of it.
  EXPECT_TRUE(series.data[0].logo.ends_with("/files/pictures/results.png")) << series.data[0].logo;
  EXPECT_EQ(series.data[0].logo.find("HOST"), std::string::npos) << "the sample's addresses point at this server";
  // An empty map means the request carried no parameters at all.
  EXPECT_TRUE(server.requestsTo("/api/Test_maker/get_test_series").back().empty());

  const auto page = wait(getTestMakerSections(network, Json{{"test_series_id", "12,7"}, {"start", "20"}}));
  ASSERT_EQ(page.data.size(), 5u) << "25 sections of the two series, ten a page";
  // With section ids counted from 501, skipping 20 rows makes 521 the first one, and 25 - 20
  // leaves the five rows asserted above.
  EXPECT_EQ(page.data[0].sectionId, "521");
  const auto asked = server.requestsTo("/api/Test_maker/test_section").back();
  // The entire map is compared rather than single keys, so an extra parameter fails the check as
  // well as a missing one.
  EXPECT_EQ(asked, (std::map<std::string, std::string>{{"start", "20"}, {"test_series_id", "12,7"}}));
  config().currentLinkedCourseId.reset();

  // Each list request fails by its reply: another 2xx as a bad request, an error status or a
  // dropped connection as a failed transfer, a broken envelope as a parse failure.
  auto expectFailures = [&](const std::string& path, auto ask) {
    // `ask` is a callable and not a request already under way, so each check sends its own request
    // after its fault has been set.
    server.faults().set(path, {FaultKind::Envelope, 201, "Created"});
    EXPECT_TRUE(failure<BadRequestException>(ask())) << path;
    for (const devserver::Fault& fault : {devserver::Fault{FaultKind::Envelope, 500, "Down"}, devserver::Fault{FaultKind::Dropped}}) {
      server.faults().set(path, fault);
      EXPECT_TRUE(failure<FetchDataException>(ask())) << path;
    }
    // The status is a good 200 here, so the failure has to come from reading the body.
    server.faults().set(path, {FaultKind::NoMessageBody, 200});
    EXPECT_TRUE(failure<JsonReadError>(ask())) << path;
    server.faults().clear(path);
  };
  expectFailures("/api/Test_maker/get_test_series", [&] { return getTestMakerTestSeries(network); });
  expectFailures("/api/Test_maker/test_section",
                 [&] { return getTestMakerSections(network, Json{{"test_series_id", "12"}, {"start", "0"}}); });
}

TEST_F(TestMakerEndpointsTest, APracticeTestHasTheAskedCountsOfEachSectionInTheAskedOrder) {
  auto ask = [&](Json sections) {
    // A refusal such as 400 or 404 comes back as an ordinary value with the status inside it,
    // which is why the checks below read `status`. The 500 fault at the end makes the request
    // itself fail instead.
    return wait(network.generateTestMakerQuestions(
        Json{{"test_series_id", "12,7"}, {"test_sections", std::move(sections)}, {"total_time", "45"}}));
  };
  // The sections are asked for against the order of their ids, so a reply sorted by id would fail.
  // Three questions from 514 and five from 501 make eight, with index 0 in the first section and
  // index 7 in the second.
  const auto made = ask(Json::array({Json{{"section_id", "514"}, {"number_of_questions", "3"}},
                                      Json{{"section_id", "501"}, {"number_of_questions", "5"}}}));
  ASSERT_EQ(made.status, 200);
  const Json& data = made.data.json();
  ASSERT_EQ(data["questions"].size(), 8u);
  EXPECT_EQ(data["questions"][0]["section_id"], "514");
  EXPECT_EQ(data["questions"][7]["section_id"], "501");
  ASSERT_EQ(data["sections"].size(), 2u);
  EXPECT_EQ(data["sections"][0]["section_title"], "Coding-Decoding");
  // `max_question` is the number 5, equal to the count asked for, although the request sent that
  // count as text.
  EXPECT_EQ(data["sections"][1]["max_question"], 5);

  // Nine questions are asked of a section that has eight. The request is refused as a whole, with
  // null data, rather than filled with the eight there are.
  const auto tooMany = ask(Json::array({Json{{"section_id", "508"}, {"number_of_questions", "9"}}}));
  EXPECT_EQ(tooMany.status, 400);
  EXPECT_EQ(tooMany.message, "Simple Interest has 8 questions");
  EXPECT_TRUE(tooMany.data.isNull());
  EXPECT_EQ(ask(Json::array({Json{{"section_id", "999"}, {"number_of_questions", "1"}}})).status, 404);

  server.faults().set("/api/Test_maker/generate_questions", {FaultKind::Envelope, 500, "Generator is down"});
  EXPECT_TRUE(failure<FetchDataException>(network.generateTestMakerQuestions(Json::object())));
}

class TestMakerHomeBlocTest : public testing::DashboardFixture {
 protected:
  // GoogleTest builds the fixture anew for each test, so each one begins with an unused bloc.
  TestMakerHomeBloc bloc{network};
};

TEST_F(TestMakerHomeBlocTest, TheSeriesLoadEachTimeAndAnEmptyOrBrokenReplyHasItsState) {
  EXPECT_EQ(bloc.state(), TestMakerHomeState(TestMakerHomeInitial{}));
  // `statesUntil` returns the states in the order they were emitted, so index 0 tells what the
  // bloc showed before the answer came.
  auto states = statesUntil(bloc, seen<TestMakerTestSeriesLoaded>(), LoadTestSeriesEvent{});
  ASSERT_TRUE(std::holds_alternative<TestMakerHomeLoading>(states.at(0)));
  EXPECT_EQ(ofKind<TestMakerTestSeriesLoaded>(states).at(0).list.size(), 7u);

  const std::string path = "/api/Test_maker/get_test_series";
  // An empty list and an unreadable reply both arrive with status 200, yet they must end in
  // different states: no data for the first, an error for the second.
  server.faults().set(path, {FaultKind::EmptyList, 200});
  EXPECT_FALSE(ofKind<TestMakerHomeNoData>(statesUntil(bloc, seen<TestMakerHomeNoData>(), LoadTestSeriesEvent{})).empty());
  server.faults().set(path, {FaultKind::NoMessageBody, 200});
  EXPECT_FALSE(ofKind<TestMakerHomeError>(statesUntil(bloc, seen<TestMakerHomeError>(), LoadTestSeriesEvent{})).empty());
  server.faults().clear(path);
  // Earlier loads are already in the log, so the count is taken just before the event and must
  // grow by one. A list served from memory would leave it unchanged.
  const std::size_t asked = server.requestsTo(path).size();
  EXPECT_FALSE(ofKind<TestMakerTestSeriesLoaded>(statesUntil(bloc, seen<TestMakerTestSeriesLoaded>(), LoadTestSeriesEvent{})).empty());
  EXPECT_EQ(server.requestsTo(path).size(), asked + 1) << "asked afresh every time";
}

class TestMakerSectionsBlocTest : public testing::DashboardFixture {
 protected:
  static constexpr const char* kPath = "/api/Test_maker/test_section";
  TestMakerSectionsBloc bloc{network};

  // Runs one load to its end and returns what was emitted on the way. The last state is the
  // outcome, whether rows, no data or an error, so callers look at `back()`.
  std::vector<TestMakerSectionsState> load(const std::string& start, const std::string& ids) {
    // Any state other than Loading ends the wait, so the same helper serves loads that are meant
    // to fail. The emptiness check comes first because `back()` on an empty vector is undefined.
    auto settled = [](const std::vector<TestMakerSectionsState>& states) {
      return !states.empty() && !std::holds_alternative<TestMakerSectionsLoading>(states.back());
    };
    return statesUntil(bloc, settled, LoadTestMakerSections{start, ids});
  }
  // `std::get` throws when the last state is of another kind, so an unexpected outcome fails the
  // test at once. The returned reference points into the vector passed in, which must outlive its
  // use.
  static const TestMakerSectionsLoaded& loaded(const std::vector<TestMakerSectionsState>& states) {
    return std::get<TestMakerSectionsLoaded>(states.back());
  }
  static std::vector<std::string> idsOf(const TestMakerSectionList& list) {
    std::vector<std::string> ids;
    for (const auto& section : *list) ids.push_back(section.sectionId);
    return ids;
  }
};

TEST_F(TestMakerSectionsBlocTest, PagesGrowOneListUntilAnEmptyPage) {
  // The states share the one growing list, so what a Loading showed is read as it goes out.
  std::vector<std::size_t> shownWhileLoading;
  auto watching = bloc.stream().listen([&](const TestMakerSectionsState& state) {
    if (const auto* loading = std::get_if<TestMakerSectionsLoading>(&state)) shownWhileLoading.push_back(loading->list->size());
  });

  // Series 21 has exactly ten sections: a full page, then an empty one.
  auto first = load("0", "21");
  const auto& loading = std::get<TestMakerSectionsLoading>(first.at(0));
  EXPECT_EQ(shownWhileLoading, (std::vector<std::size_t>{0})) << "the first page starts from nothing";
  // Ten rows are a full page, which does not tell whether more follow, so `moreAvailable` stays
  // true.
  ASSERT_EQ(loaded(first).list->size(), 10u);
  EXPECT_TRUE(loaded(first).moreAvailable);
  EXPECT_EQ(loaded(first).list.get(), loading.list.get()) << "Loading and Loaded carry the one gathered list";

  auto second = load("10", "21");
  const auto& grown = std::get<TestMakerSectionsLoading>(second.at(0));
  EXPECT_EQ(shownWhileLoading, (std::vector<std::size_t>{0, 10})) << "the rows shown stay while the page loads";
  // The second page brought no rows, and that is what turns `moreAvailable` to false. The list
  // keeps its ten rows.
  EXPECT_EQ(loaded(second), (TestMakerSectionsLoaded{grown.list, false}));
  // The pointers are compared, not the rows: the second page must be added to the same list object
  // the first one created.
  EXPECT_EQ(loaded(second).list.get(), loaded(first).list.get());
  EXPECT_EQ(server.requestsTo(kPath).back().at("start"), "10");
}

TEST_F(TestMakerSectionsBlocTest, AFailedLaterPageKeepsTheRowsAndAFailedFirstPageIsAnError) {
  ASSERT_EQ(loaded(load("0", "12")).list->size(), 10u);
  server.faults().set(kPath, {FaultKind::Envelope, 500, "Down"});
  // The failed page ends in a Loaded state and not in an error, so the ten rows already gathered
  // stay usable.
  const auto failed = load("10", "12");
  EXPECT_EQ(loaded(failed).list->size(), 10u);
  EXPECT_TRUE(loaded(failed).moreAvailable) << "the next scroll to the end asks again";
  server.faults().clear(kPath);
  // The same start is asked again after the failure. Three new rows after the ten make 13, so
  // nothing was added twice or skipped.
  const auto retried = load("10", "12");
  EXPECT_EQ(loaded(retried).list->size(), 13u);
  // Three rows are fewer than a page of ten and still leave more available; it takes an empty page
  // to end the paging.
  EXPECT_TRUE(loaded(retried).moreAvailable) << "the page brought rows";

  server.faults().set(kPath, {FaultKind::NoMessageBody});
  // Start 0 begins anew, so its failure is an error even though an earlier load had gathered 13
  // rows.
  EXPECT_TRUE(std::holds_alternative<TestMakerSectionsError>(load("0", "12").back()));
  server.faults().clear(kPath);
}

TEST_F(TestMakerSectionsBlocTest, StartZeroBeginsANewGatheringAndNoSectionsIsNoData) {
  // `auto` copies the list pointer out of a temporary vector of states, which keeps the first
  // gathering alive for the checks after the next load.
  const auto banking = loaded(load("0", "12")).list;
  const auto awareness = load("0", "24");
  EXPECT_EQ(idsOf(loaded(awareness).list), (std::vector<std::string>{"522", "523", "524", "525"}));
  EXPECT_NE(loaded(awareness).list.get(), banking.get());
  EXPECT_EQ(banking->size(), 10u) << "the earlier gathering is left as it was";
  EXPECT_TRUE(std::holds_alternative<TestMakerSectionsNoData>(load("0", "404").back()));
}

}  // namespace
}  // namespace app
