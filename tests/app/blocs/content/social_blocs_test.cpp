/*
 * Drives four content blocs and one direct network call against a development server, checking the
 * states that come out and the requests that went in. A test adds an event to a bloc, collects the
 * emitted states and compares them, and in places reads back the last request the server received.
 * Canned replies set for a path take the place of the sample data, so a test can break one key at
 * a time. They stay in force until replaced or cleared, so the order of steps within a test
 * matters. The last test uses no server and checks only how the records read and write JSON.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "app/api/network_helper_social.h"
#include "app/blocs/blogs/blogs_bloc.h"
#include "app/blocs/current_affairs/current_affairs_bloc.h"
#include "app/blocs/feed/feed_bloc.h"
#include "app/blocs/telegram/telegram_bloc.h"
#include "app/models/config/configuration_model.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_keys.h"
#include "tests/app/blocs/authentication/sign_in_fixture.h"

namespace app {
namespace {

using devserver::Fault;
using devserver::FaultKind;
using testing::Json;

// The blocs of current affairs, the feed, the blogs and the Telegram groups against the sample
// institute, signed in as the sample student.
class SocialBlocsTest : public testing::SignInFixture {
 protected:
  // The id "101" given at sign-in is the one the quiz request is later expected to carry as its
  // userid.
  void SetUp() override {
    SignInFixture::SetUp();
    signIn("tok-asha-101", "101");
  }
  // The transport status stays 200 whatever the body says, so a test that uses this exercises the
  // reading of the body and not the handling of a failed request. Setting a second body for the
  // same path replaces the first.
  void answer(const std::string& path, Json body) {
    server.faults().set(path, Fault{.kind = FaultKind::GivenBody, .status = 200, .body = body.dump()});
  }
  // The id is taken as Json rather than as a string so that a caller can pass a number and break
  // just that field. The remaining fields hold plain text values.
  static Json byte(Json id) { return Json{{"id", id}, {"language", "en"}, {"image_url", "http://x/1.png"}, {"added_on", "2026-12-10 09:00:00"}}; }
};

TEST_F(SocialBlocsTest, EachCurrentAffairsEventEmitsItsKindsStatesInTheirOrder) {
  CurrentAffairsBloc bloc{network};
  // The last argument is the number of states to collect: here one for loading and one for the
  // outcome.
  auto bytes = statesFor(bloc, LoadCurrentAffairBytes{"0", ""}, 2);
  ASSERT_EQ(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], CurrentAffairsState(CurrentAffairsLoading{}));
  ASSERT_TRUE(std::holds_alternative<CaBytesLoaded>(bytes[1]));
  EXPECT_EQ(std::get<CaBytesLoaded>(bytes[1]).list.size(), 3u);
  // The last recorded request is the one this load made. An empty language is still sent as a key
  // with an empty value, since at() would throw if it were left out.
  const auto sentBytes = server.requestsTo("/api/get/current_affairs_byte").back();
  EXPECT_EQ(sentBytes.at("start"), "0");
  EXPECT_EQ(sentBytes.at("language"), "");

  auto videos = statesFor(bloc, LoadCurrentAffairVideos{"0"}, 2);
  ASSERT_EQ(videos.size(), 2u);
  EXPECT_EQ(videos[0], CurrentAffairsState(CurrentAffairsLoading{}));
  EXPECT_EQ(std::get<CaVideosLoaded>(videos[1]).list.at(0).title, "This Week in Current Affairs");

  // No loading state for the documents: the videos stay current until the reply.
  auto documents = statesFor(bloc, LoadCurrentAffairDailyMonthly{"-1"}, 1);
  // A count of one is the check here: a loading state would have arrived first and taken the place
  // of the documents.
  ASSERT_EQ(documents.size(), 1u);
  const auto& mixed = std::get<CaDailyMonthlyLoaded>(documents[0]).list;
  ASSERT_EQ(mixed.size(), 3u) << "daily and monthly in one list";
  EXPECT_EQ(mixed[2].type, "2");

  // The stored student's id goes with the quiz request, and "" without one.
  auto quizzes = statesFor(bloc, LoadCurrentAffairQuiz{"-1", "current affairs"}, 2);
  EXPECT_EQ(std::get<CaQuizLoaded>(quizzes.at(1)).list.at(0).title, "Current Affairs Weekly Quiz");
  EXPECT_EQ(server.requestsTo("/api/get/quiztitles").back().at("userid"), "101");
  EXPECT_EQ(server.requestsTo("/api/get/quiztitles").back().at("uniqueexam"), "current affairs");
  // The same bloc and the same event are used again after the id is removed, so the changed userid
  // shows that the id is looked up for each request and not kept from the first one.
  storage::LocalRepo().remove(storage::keys::kUserId);
  statesFor(bloc, LoadCurrentAffairQuiz{"-1", "current affairs"}, 2);
  EXPECT_EQ(server.requestsTo("/api/get/quiztitles").back().at("userid"), "");
}

TEST_F(SocialBlocsTest, ACurrentAffairsReplyThatBreaksItsRecordsIsTheErrorOfItsKind) {
  // A row joins a broken body with the event that asks for its path and the kind the error must
  // name. Path and event have to match: otherwise the sample data would answer, no error would
  // come and the wait below would fail.
  struct Case {
    const char* name;
    const char* path;
    Json body;
    CurrentAffairsEvent event;
    CaKind kind;
  } cases[] = {
      {"a byte id as a number", "/api/get/current_affairs_byte", Json{{"status", 200}, {"message", "ok"}, {"data", {byte(7)}}},
       LoadCurrentAffairBytes{"0", ""}, CaKind::bytes},
      {"a byte date that is no date", "/api/get/current_affairs_byte",
       Json{{"status", 200}, {"message", "ok"}, {"data", {[] { auto b = byte("1"); b["added_on"] = "yesterday"; return b; }()}}},
       LoadCurrentAffairBytes{"0", ""}, CaKind::bytes},
      {"bytes without data", "/api/get/current_affairs_byte", Json{{"status", 200}, {"message", "ok"}}, LoadCurrentAffairBytes{"0", ""},
       CaKind::bytes},
      {"videos with msg but no message", "/api/get/examspecialv2",
       Json{{"status", 200}, {"msg", "ok"}, {"data", Json::array()}, {"total", 0}}, LoadCurrentAffairVideos{"0"}, CaKind::videos},
      {"documents without total", "/api/get/currentaffairs", Json{{"status", 200}, {"message", "ok"}, {"data", Json::array()}},
       LoadCurrentAffairDailyMonthly{"-1"}, CaKind::dailyMonthly},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bloc for each row keeps the states of one case out of the next.
    CurrentAffairsBloc bloc{network};
    answer(c.path, c.body);
    std::vector<CurrentAffairsState> states;
    // The states are gathered by hand because their number differs between rows: the documents
    // emit no loading state, the other kinds do. The wait therefore ends on an error as the last
    // state and not on a count.
    auto subscription = bloc.stream().listen([&](const CurrentAffairsState& state) { states.push_back(state); });
    bloc.add(c.event);
    ASSERT_TRUE(loop.runUntil([&] { return !states.empty() && std::holds_alternative<CurrentAffairsError>(states.back()); }));
    EXPECT_EQ(std::get<CurrentAffairsError>(states.back()).kind, c.kind);
    // Clearing the path gives the sample data back, so a broken body does not outlive its own
    // case.
    server.faults().clear(c.path);
  }

  // An empty list is no error.
  CurrentAffairsBloc bloc{network};
  answer("/api/get/current_affairs_byte", Json{{"status", 200}, {"message", "ok"}, {"data", Json::array()}});
  EXPECT_EQ(statesFor(bloc, LoadCurrentAffairBytes{"0", ""}, 2).back(), CurrentAffairsState(CaBytesNoData{}));
}

TEST_F(SocialBlocsTest, TheFeedCarriesTheSharingSwitchAndABrokenPostFailsTheWholeList) {
  FeedBloc bloc{network};
  // Both values travel as text and reach the server as courseid and start, which the request check
  // below confirms.
  auto states = statesFor(bloc, LoadFeed{"-1", "-1"}, 2);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0], FeedState(FeedLoading{}));
  const auto& loaded = std::get<FeedLoaded>(states[1]);
  EXPECT_EQ(loaded.list.size(), 8u);
  EXPECT_FALSE(loaded.sharing) << "no configuration stored";
  const auto asked = server.requestsTo("/api/get/getposts").back();
  EXPECT_EQ(asked.at("courseid"), "-1");
  EXPECT_EQ(asked.at("start"), "-1");

  // The bloc was created before this configuration was stored, yet its next load reports sharing
  // as on. The switch is thus read at load time, not at construction.
  storeConfiguration([](ConfigurationModel& configuration) { configuration.basicRemoteConfig.ENABLE_FEEDS_SHARING = "1"; });
  EXPECT_TRUE(std::get<FeedLoaded>(statesFor(bloc, LoadFeed{"-1", ""}, 2).back()).sharing);

  // Compared with the complete post in the records test, this one lacks added_on and no other key,
  // so the error can be traced to that key.
  Json post = Json::parse(R"({"id":"1","course_id":"","sortingparam":"1","title":"t","language":"en","image_url":"",
    "item_type":"0","item_id":"","url":"","video_url":"","description":""})");
  // The braces around post make an array of one element, so one unreadable post is enough to turn
  // the reply into an error instead of a shorter list.
  answer("/api/get/getposts", Json{{"status", 200}, {"message", "ok"}, {"data", {post}}, {"total", 1}});
  EXPECT_TRUE(std::holds_alternative<FeedError>(statesFor(bloc, LoadFeed{"-1", ""}, 2).back())) << "a post without added_on";
  answer("/api/get/getposts", Json{{"status", 200}, {"message", "ok"}, {"data", Json::array()}, {"total", 0}});
  EXPECT_EQ(statesFor(bloc, LoadFeed{"-1", ""}, 2).back(), FeedState(FeedNoData{}));
}

TEST_F(SocialBlocsTest, BlogsComePageByPageFromTheRunningOffsetUntilAnEmptyPage) {
  BlogsBloc bloc{network};
  auto first = statesFor(bloc, LoadBlogs{"0"}, 2);
  ASSERT_EQ(first.size(), 2u);
  // The first fetch is marked true and carries an empty list, as nothing has been loaded yet.
  EXPECT_EQ(first[0], BlogsState(BlogsLoading{{}, true}));
  EXPECT_EQ(std::get<BlogsLoaded>(first[1]).list.size(), 10u);
  EXPECT_EQ(bloc.offset(), 10);

  // The caller passes the bloc's own offset back as the start. With 10 blogs held, start is "10",
  // the second page adds 5, and both the list and the offset end at 15.
  auto second = statesFor(bloc, LoadBlogs{std::to_string(bloc.offset())}, 2);
  EXPECT_EQ(server.requestsTo("/api/get/blogsv2").back().at("start"), "10") << "the count of the first page";
  EXPECT_FALSE(std::get<BlogsLoading>(second[0]).firstFetch);
  EXPECT_EQ(std::get<BlogsLoading>(second[0]).list.size(), 10u) << "the list so far while the page loads";
  EXPECT_EQ(std::get<BlogsLoaded>(second[1]).list.size(), 15u);
  EXPECT_EQ(bloc.offset(), 15);

  // An empty page means two different things: after 15 loaded blogs it is the end of the list,
  // while after a reset it is reported as no data, as the last check of this test shows.
  EXPECT_EQ(statesFor(bloc, LoadBlogs{"15"}, 2).back(), BlogsState(AllBlogsDataLoaded{}));

  // A failure leaves the offset; a reset starts a new list.
  server.faults().set("/api/get/blogsv2", Fault{.kind = FaultKind::Envelope, .status = 500});
  EXPECT_TRUE(std::holds_alternative<BlogsError>(statesFor(bloc, LoadBlogs{"15"}, 2).back()));
  EXPECT_EQ(bloc.offset(), 15);
  server.faults().clear("/api/get/blogsv2");
  // The reset also drops the held blogs: the next load gives 10, where appending to the old list
  // would have given 25.
  bloc.resetOffset();
  EXPECT_EQ(std::get<BlogsLoaded>(statesFor(bloc, LoadBlogs{"0"}, 2).back()).list.size(), 10u);
  answer("/api/get/blogsv2", Json{{"status", 200}, {"message", "ok"}, {"data", Json::array()}, {"total", 0}});
  bloc.resetOffset();
  EXPECT_EQ(statesFor(bloc, LoadBlogs{"0"}, 2).back(), BlogsState(BlogsNoData{}));
}

TEST_F(SocialBlocsTest, TelegramGroupsNeedTheirEnvelopesMessage) {
  TelegramBloc bloc{network};
  auto states = statesFor(bloc, LoadTelegram{"40", "10"}, 2);
  EXPECT_EQ(states.at(0), TelegramState(TelegramLoading{}));
  EXPECT_EQ(std::get<TelegramLoaded>(states.at(1)).list.size(), 2u);
  EXPECT_EQ(std::get<TelegramLoaded>(statesFor(bloc, LoadTelegram{"7", "3"}, 2).back()).list.at(0).groupName, "Mock Test Discussions");
  // An id without groups ends in a state of its own, which keeps an empty result apart from a
  // failure.
  EXPECT_EQ(statesFor(bloc, LoadTelegram{"999", "1"}, 2).back(), TelegramState(NoTelegram{}));
  // The data is an empty list, which with a readable envelope would mean no groups. The missing
  // message key is what makes it an error.
  answer("/api/get/telegram", Json{{"status", 200}, {"msg", "ok"}, {"data", Json::array()}});
  EXPECT_TRUE(std::holds_alternative<TelegramError>(statesFor(bloc, LoadTelegram{"40", "10"}, 2).back())) << "msg is not read";
}

TEST_F(SocialBlocsTest, TheInviteLinkAnswersWithItsBodyStatus) {
  // Waits for the reply and returns it whole, so a test can look at the status without a bloc in
  // between.
  auto ask = [&](const char* id) {
    return wait(getTelegramLink(network, Json{{"item_type", "1"}, {"item_id", id}}));
  };
  // The order of these calls matters: the server answers the first request for this item with 404
  // and the next identical one with 200.
  EXPECT_EQ(ask("101").status, 404) << "a pending item has no link at first";
  const auto second = ask("101");
  EXPECT_EQ(second.status, 200);
  // The default "" makes a missing link fail the prefix check instead of throwing out of the test.
  EXPECT_THAT(second.data.json().value("invite_link", ""), ::testing::StartsWith("https://t.me/"));
  EXPECT_EQ(ask("31").status, 409) << "already connected";
  EXPECT_EQ(ask("40").status, 200);
  server.faults().set("/api/telegram/fetchTelegramLink", Fault{.kind = FaultKind::Envelope, .status = 500});
  // Statuses 404 and 409 above come back as values, but a failed envelope with 500 is thrown.
  EXPECT_THROW(ask("40"), std::exception);
}

TEST(SocialRecordsTest, RecordsWriteBackTheirKeysInOrderAndAreStrictWhereTheyMustBe) {
  const Json post = Json::parse(R"({"id":"1","course_id":"","sortingparam":"1","title":"t","language":"en","image_url":"",
    "item_type":"0","item_id":"","url":"","added_on":"2026-12-16 10:00:00","video_url":"","description":"<p>x</p>"})");
  const Json written = models::FeedData::fromJson(post).toJson();
  std::vector<std::string> keys, expected;
  for (const auto& [key, value] : written.items()) keys.push_back(key);
  for (const auto& [key, value] : post.items()) expected.push_back(key);
  // Keys are compared apart from values because the date does not come back in the form it was
  // read: the space turns into a T and milliseconds are added.
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(written.at("added_on"), "2026-12-16T10:00:00.000");

  // A blog keeps its values of any type; a group needs every one as text.
  const Json blog = Json::parse(R"({"id":17,"title":"t","thumbnail":"p","content_url":null,"enable":"1","datetime":"d","deleted":0})");
  // The whole object is compared here, so the number 17, the null content_url and the number 0
  // must all survive unchanged.
  EXPECT_EQ(models::BlogData::fromJson(blog).toJson(), blog);
  Json group = Json::parse(R"({"id":"1","item_type":"10","course_id":"40","group_name":"g","link":"l","datetime":"2026-11-01 10:00:00","status":"1"})");
  // Reading the intact group first shows that the later exception comes from status alone, once it
  // changes from "1" to 1.
  EXPECT_NO_THROW(models::TelegramData::fromJson(group));
  group["status"] = 1;
  EXPECT_THROW(models::TelegramData::fromJson(group), models::JsonReadError);
}

}  // namespace
}  // namespace app
