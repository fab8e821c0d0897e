/*
 * Checks the three outcomes of loading quick links: a list in the reply's order, a no-data state,
 * and an error. load() collects the loading state and the outcome after it, so the tests look at
 * index 1, while reply() replaces the endpoint's body to test how strictly it is read.
 */
#include "app/blocs/quick_links/quick_links_bloc.h"

#include <gtest/gtest.h>

#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;

class QuickLinksBlocTest : public testing::DashboardFixture {
 protected:
  std::vector<QuickLinkState> load() {
    // Waits for two states of whatever kind, so an unexpected outcome shows up in the check
    // instead of a wait for a state that does not come.
    return statesUntil(bloc, [](const auto& s) { return s.size() >= 2; }, LoadQuickLink{"0"});
  }
  void reply(std::string body) {
    server.faults().set("/api/get/quick_links", {.kind = FaultKind::GivenBody, .status = 200, .body = std::move(body)});
  }
  QuickLinksBloc bloc{network};
};

TEST_F(QuickLinksBlocTest, TheListInTheRepliesOrderOrNoDataWhenEmpty) {
  auto states = load();
  ASSERT_TRUE(std::holds_alternative<QuickLinkLoading>(states.at(0)));
  const auto* loaded = std::get_if<QuickLinkLoaded>(&states.at(1));
  ASSERT_TRUE(loaded);
  ASSERT_FALSE(loaded->list.empty());
  EXPECT_EQ(loaded->list.front().title, "Syllabus");
  EXPECT_EQ(loaded->list.front().image, server.rootUrl() + "files/pictures/syllabus.png") << "pictures come from this server";

  server.faults().set("/api/get/quick_links", {.kind = FaultKind::EmptyList, .status = 200, .message = "Success"});
  EXPECT_TRUE(std::holds_alternative<QuickLinkNoData>(load().at(1)));
}

TEST_F(QuickLinksBlocTest, AnIncompleteOrUnreadableReplyIsAnErrorNotAPartialList) {
  // This link is complete; in the cases below the trouble lies in the envelope or in the second
  // link.
  const std::string link = R"({"id":"1","title":"A","image":"","link":"https://x.test","description":"","sortingparam":"1","status":"1","datetime":"2024-03-05 14:30:00"})";
  const std::string badDate = R"({"id":"2","title":"B","image":"","link":"https://x.test","description":"","sortingparam":"1","status":"1","datetime":"yesterday"})";
  struct Case {
    const char* name;
    std::string body;
  };
  // The first two bodies each lack one of the two message keys. The third puts a good link before
  // a bad one, so a reader that kept what it had parsed would be caught.
  const std::vector<Case> cases{
      {"no msg", R"({"status":200,"message":"Success","data":[)" + link + "]}"},
      {"no message", R"({"status":200,"msg":"Success","data":[)" + link + "]}"},
      {"a link with a bad datetime", R"({"status":200,"msg":"Success","message":"Success","data":[)" + link + "," + badDate + "]}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reply(c.body);
    const auto* error = std::get_if<QuickLinkError>(&load().at(1));
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->message.empty());
  }
  server.faults().set("/api/get/quick_links", {.kind = FaultKind::Envelope, .status = 500, .message = "Down for a moment"});
  EXPECT_TRUE(std::holds_alternative<QuickLinkError>(load().at(1)));
}

}  // namespace
}  // namespace app
