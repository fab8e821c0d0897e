/*
 * Checks the blocs for timetables, audio classes, shorts and bonus episodes, and the linking of a
 * channel membership, against the development server. Tests either use its sample data or set a
 * body for one path, which shows how strictly a reply is read. Bonus episodes also go through
 * local storage: a kept copy is shown first, then the fresh one replaces it on screen and on the
 * device. The membership test follows a token from the app through the web page to a database
 * node, and its steps depend on each other.
 */
#include <gmock/gmock.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/api/media_content_endpoints.h"
#include "app/api/security.h"
#include "platform/http/url.h"
#include "app/config/membership_settings.h"
#include "app/blocs/audio/audio_bloc.h"
#include "app/blocs/bonus_episodes/bonus_episodes_cubit.h"
#include "app/blocs/timetable_video/timetable_video_bloc.h"
#include "app/blocs/video_shorts/video_shorts_bloc.h"
#include "app/models/catalogue/carried_value.h"
#include "app/screens/membership/connect_youtube_widget.h"
#include "app/storage/local_repo.h"
#include "devserver/data_store.h"
#include "devserver/rtdb/tokens.h"
#include "tests/app/blocs/authentication/sign_in_fixture.h"

namespace app {
namespace {

using devserver::Fault;
using devserver::FaultKind;
using ::testing::HasSubstr;
using testing::Json;

class MediaContentBlocsTest : public testing::SignInFixture {
 protected:
  void SetUp() override {
    SignInFixture::SetUp();
    signIn("tok-asha-101", "101");
  }

  // Sends the body with HTTP status 200, so any error that follows comes from reading the body. It
  // stays set for the path until something else replaces it.
  void givenBody(const std::string& path, const std::string& body) {
    server.faults().set("/api/" + path, Fault{.kind = FaultKind::GivenBody, .status = 200, .body = body});
  }

  // The bonus episodes depend on the stored student's phone, so this has to run before the cubit
  // loads.
  void storeStudent(const std::string& userId, const std::string& phone) {
    models::SignInData student;
    student.userid = userId;
    student.phone = phone;
    wait(storage::LocalRepo().setUserData(student));
  }

  // What the store gives back of `episodes`: the records read again from their own maps.
  static models::BonusEpisodes asKept(const models::BonusEpisodes& episodes) { return models::BonusEpisodes::fromJson(episodes.toJson()); }

  // Listens before loading so that the loading state is included. The loop then runs until idle,
  // because states may still be on their way when the load has finished.
  std::vector<BonusEpisodesState> bonusStates(BonusEpisodesCubit& cubit) {
    std::vector<BonusEpisodesState> states;
    auto subscription = cubit.stream().listen([&](const BonusEpisodesState& state) { states.push_back(state); });
    wait(cubit.loadBonusEpisodes());
    loop.runUntilIdle();
    return states;
  }
};

TEST_F(MediaContentBlocsTest, TheTimetableAsksForTheBoughtClassesAndANumericLiveStatusReadsAsLive) {
  TimetableVideoBloc bloc{network};
  auto states = statesFor(bloc, LoadVideoTimetable{"1"}, 2);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0], TimetableVideoState(VideoTimetableLoading{}));
  const auto* loaded = std::get_if<VideoTimetableLoaded>(&states[1]);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->list.size(), 5u) << "three live and two upcoming classes";
  EXPECT_EQ(models::textForm(loaded->list[0].title), "Chemical Bonding: live now");
  // The value keeps its JSON type, number or text, and textForm gives "1" for both. Comparing that
  // form lets the app treat either as live.
  EXPECT_TRUE(loaded->list[0].liveStatus.json().is_number()) << "the back-end sends the number 1";
  EXPECT_EQ(models::textForm(loaded->list[0].liveStatus), "1");
  EXPECT_EQ(models::textForm(loaded->list[3].liveStatus), "0");
  // The user id isn't part of the event; it comes from the signed-in student. The text comparison
  // also fixes the order of the fields.
  EXPECT_THAT(requestsTo("get/purchasedlivecourseclassbytypev2").back(),
              HasSubstr(R"({"userid":"101","type":"1","include_free_classes":"0"})"));

  // A class written back reads as the same class.
  EXPECT_EQ(models::CourseLiveData::fromJson(loaded->list[0].toJson()), loaded->list[0]);
}

TEST_F(MediaContentBlocsTest, TheTimetableTellsNoClassesFromABrokenReply) {
  TimetableVideoBloc bloc{network};
  struct Case {
    const char* name;
    std::string body;
    bool noData;
  };
  // Only the first body is a valid answer with nothing in it. The second lacks msg and the third
  // has a class with missing fields, and both must be errors so that a fault isn't shown as a free
  // day.
  const std::vector<Case> cases = {
      {"an empty list", R"({"status":200,"msg":"ok","data":[],"message":"ok"})", true},
      {"no msg", R"({"status":200,"data":[],"message":"ok"})", false},
      {"a class without its stream links", R"({"status":200,"msg":"ok","data":[{"id":"1","low_latency_enabled":false}],"message":"ok"})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    givenBody("get/purchasedlivecourseclassbytypev2", c.body);
    auto states = statesFor(bloc, LoadVideoTimetable{"1"}, 2);
    if (c.noData) {
      EXPECT_EQ(states.back(), TimetableVideoState(VideoTimetableNoData{}));
    } else {
      const auto* error = std::get_if<VideoTimetableError>(&states.back());
      ASSERT_TRUE(error);
      EXPECT_FALSE(error->message.empty());
    }
  }
  // A failing server also gives the error state, never the one for no classes.
  server.faults().set("/api/get/purchasedlivecourseclassbytypev2", Fault{.kind = FaultKind::Envelope, .status = 500});
  EXPECT_TRUE(std::holds_alternative<VideoTimetableError>(statesFor(bloc, LoadVideoTimetable{"1"}, 2).back()));
}

TEST_F(MediaContentBlocsTest, AudioClassesKeepTheirEncipheredLinkAndAStrictReplyFailsWhole) {
  AudioBloc bloc{network};
  auto states = statesFor(bloc, LoadAudio{"-1"}, 2);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0], AudioState(AudioLoading{}));
  const auto* loaded = std::get_if<AudioLoaded>(&states[1]);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->list.size(), 2u);
  EXPECT_EQ(loaded->list[0].title, "Newton's Laws in 20 Minutes");
  // The state holds the link as the server sent it, still enciphered, so whoever plays or
  // downloads it has to decrypt it first.
  EXPECT_THAT(Security::decrypt(loaded->list[0].downloadLink), HasSubstr("/media/audio/newton_laws.m4a"));
  EXPECT_THAT(requestsTo("get/audio_class").back(), HasSubstr(R"({"start":"-1"})"));

  // An empty list counts as no audio only together with a total of 0. The next bodies show that
  // the same list without a total is an error.
  givenBody("get/audio_class", R"({"status":200,"msg":"ok","data":[],"message":"ok","total":0})");
  EXPECT_EQ(statesFor(bloc, LoadAudio{"-1"}, 2).back(), AudioState(AudioNoData{}));
  // The second body has one record that can't be read. It isn't skipped: the whole reply fails.
  for (const char* broken : {R"({"status":200,"msg":"ok","data":[],"message":"ok"})",
                             R"({"status":200,"msg":"ok","message":"ok","total":1,"data":[{"id":"1","link":"","title":"T","date_and_time":"","live_status":0,"download_link":""}]})"}) {
    SCOPED_TRACE(broken);
    givenBody("get/audio_class", broken);
    EXPECT_TRUE(std::holds_alternative<AudioError>(statesFor(bloc, LoadAudio{"-1"}, 2).back()));
  }
}

TEST_F(MediaContentBlocsTest, ShortsWithoutDataAreNoShortsAndAFailureIsTheErrorState) {
  VideoShortsBloc bloc;
  auto states = statesFor(bloc, LoadShorts{}, 2);
  ASSERT_EQ(states.size(), 2u);
  const auto* loaded = std::get_if<VideoShortsLoaded>(&states[1]);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->list.size(), 3u);
  EXPECT_THAT(loaded->list[0].videoUrl.value_or(""), HasSubstr("/media/shorts/short_1.mp4"));
  EXPECT_THAT(requestsTo("get/shorts").back(), HasSubstr(R"({"start":"-1"})"));

  // A missing data field means there are no shorts, where the timetable and the audio list would
  // report an error for a missing field.
  givenBody("get/shorts", R"({"status":200,"message":"ok"})");
  EXPECT_EQ(statesFor(bloc, LoadShorts{}, 2).back(), VideoShortsState(VideoShortsNoData{}));
  // Once there are records they are read strictly: the number 7 as an id fails the list, though
  // the timetable accepts numbers where text is usual.
  givenBody("get/shorts", R"({"status":200,"data":[{"id":7}]})");
  EXPECT_EQ(statesFor(bloc, LoadShorts{}, 2).back(), VideoShortsState(VideoShortsError{})) << "an id that is not text";
  server.faults().set("/api/get/shorts", Fault{.kind = FaultKind::Envelope, .status = 500});
  EXPECT_EQ(statesFor(bloc, LoadShorts{}, 2).back(), VideoShortsState(VideoShortsError{}));
}

TEST_F(MediaContentBlocsTest, TheReviewAccountGetsTheSampleEpisodesWithoutAskingOrKeeping) {
  // The phone number decides: a stored student with this one gets the built-in sample instead of
  // the server's episodes.
  storeStudent("101", reviewAccountPhone());
  BonusEpisodesCubit cubit;
  auto states = bonusStates(cubit);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0], BonusEpisodesState(LoadingBonusEpisodes{}));
  const auto* loaded = std::get_if<BonusEpisodesLoaded>(&states[1]);
  ASSERT_TRUE(loaded);
  // The built-in sample has the course id 1542 and the server's catalogue has 2, so the id tells
  // where the episodes came from.
  EXPECT_EQ(models::textForm(loaded->episodes.allCourses.id), "1542");
  ASSERT_EQ(loaded->episodes.courseRecords.size(), 9u);
  EXPECT_THAT(Security::decrypt(models::textForm(loaded->episodes.courseRecords[0].downloadLink)), HasSubstr("/media/clip_360.mp4"));
  // No request for the course list may go out at all, so the sample also works when the server
  // doesn't.
  EXPECT_TRUE(requestsTo("get/courselistnewv2").empty());
  EXPECT_FALSE(wait(storage::LocalRepo().getBonusEpisodes())) << "the sample is not kept";
}

TEST_F(MediaContentBlocsTest, AKeptCopyShowsFirstThenTheFreshOneAndOutlivesAFailure) {
  storeStudent("101", "9876543210");
  // A kept copy from an earlier run: one episode.
  models::BonusEpisodes kept = models::sampleBonusEpisodes();
  // Cutting the sample to one episode makes the kept copy differ from both the full sample and the
  // server's two episodes.
  kept.courseRecords.resize(1);
  wait(storage::LocalRepo().setBonusEpisodes(kept.toJson()));

  BonusEpisodesCubit cubit;
  auto states = bonusStates(cubit);
  // Loading, the kept copy, then the fresh one. Without a kept copy the middle state would be
  // missing.
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0], BonusEpisodesState(LoadingBonusEpisodes{}));
  // Compared in the form it has after storage, since writing and reading can change how a field is
  // held.
  EXPECT_EQ(states[1], BonusEpisodesState(BonusEpisodesLoaded{asKept(kept)}));
  const auto* fresh = std::get_if<BonusEpisodesLoaded>(&states[2]);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(models::textForm(fresh->episodes.allCourses.id), "2");
  ASSERT_EQ(fresh->episodes.courseRecords.size(), 2u);
  EXPECT_EQ(models::textForm(fresh->episodes.courseRecords[0].title), "Bonus: Exam-day Strategy");
  // The second request depends on the first: the course id 2 from the course list serves as both
  // parent and course here.
  EXPECT_THAT(requestsTo("get/folder_contentsv3").back(), HasSubstr(R"({"parent_id":"2","course_id":"2","start":"-1"})"));
  const models::BonusEpisodes stored = models::BonusEpisodes::fromJson(*wait(storage::LocalRepo().getBonusEpisodes()));
  EXPECT_EQ(stored, asKept(fresh->episodes)) << "the fresh copy is kept";

  // Without the network the kept copy stays the state, with no error.
  server.faults().set("/api/get/courselistnewv2", Fault{.kind = FaultKind::Envelope, .status = 500});
  // The same cubit loads again, now with a failing course list. Only loading and the kept copy may
  // follow, as an error state would take the episodes off the screen.
  states = bonusStates(cubit);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[1], BonusEpisodesState(BonusEpisodesLoaded{stored}));
}

TEST_F(MediaContentBlocsTest, NothingToShowAndNoNetworkIsTheErrorAnEmptyKeptMapIsNothing) {
  storeStudent("101", "9876543210");
  for (const bool emptyKept : {false, true}) {
    SCOPED_TRACE(emptyKept ? "an empty kept map" : "no kept copy");
    // An empty map is a stored value, but holds no episodes to show. It must lead to the error
    // just as if nothing were stored.
    if (emptyKept) wait(storage::LocalRepo().setBonusEpisodes(Json::object()));
    server.faults().set("/api/get/courselistnewv2", Fault{.kind = FaultKind::Dropped});
    // A new cubit for each round, so nothing held in memory from the round before can stand in for
    // the stored copy.
    BonusEpisodesCubit cubit;
    auto states = bonusStates(cubit);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[1], BonusEpisodesState(BonusEpisodesError{}));
  }
  // An empty catalogue is a failure too.
  server.faults().set("/api/get/courselistnewv2", Fault{.kind = FaultKind::EmptyList});
  BonusEpisodesCubit cubit;
  // A reply that arrives but lists no course gives no id to ask episodes for, so it ends like a
  // lost connection.
  EXPECT_EQ(bonusStates(cubit).back(), BonusEpisodesState(BonusEpisodesError{}));
}

TEST_F(MediaContentBlocsTest, TheMembershipLinkRunsFromTheTokenToTheResultNode) {
  // The node key is the plain Base64 of the user id: "123" gives MTIz and "45" gives NDU=, with
  // the padding kept.
  EXPECT_EQ(ytNodeKey("12345"), "MTIzNDU=");
  EXPECT_EQ(wait(media_content::getYtconnectionStatus(network)), "not_connected");
  const std::string token = wait(media_content::getOneTimeYTConnectionToken(network));
  ASSERT_FALSE(token.empty());

  const std::string url = membershipPageUrl(membershipServiceUrl(), "101", token);
  const std::string enciphered = Security::encrypt("101");
  // Guards the next check. If the cipher text had none of these signs, escaped and unescaped links
  // would look the same and the test would prove nothing.
  ASSERT_NE(enciphered.find_first_of("+/="), std::string::npos) << "the sample id's cipher text has Base64 signs";
  // Unescaped, a "+" in a query is commonly read as a space, which would spoil the cipher text.
  // Percent-encoding turns "+", "/" and "=" into %2B, %2F and %3D.
  EXPECT_THAT(url, HasSubstr("/membership/get/youtube-data?version=3&token=" + platform::percentEncode(enciphered) +
                             "&token_a=" + platform::percentEncode(token)))
      << "the Base64 values are escaped";

  // The membership page accepts the link; linking writes the node and the status.
  httplib::Client service(server.rootUrl().substr(0, server.rootUrl().size() - 1));
  // The client already holds the host, so only the part from "/membership" on is passed.
  auto page = service.Get(url.substr(url.find("/membership")));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200) << page->body;
  // Plays the part of the web page reporting success. It sends only the token, so the server has
  // to know from it which student is meant.
  auto linked = service.Post("/membership/result", "token_a=" + token + "&ok=1", "application/x-www-form-urlencoded");
  ASSERT_TRUE(linked);
  EXPECT_EQ(linked->status, 200) << linked->body;
  // The node is read with an identity token valid for five minutes, built from the identity
  // settings in the server's default data directory.
  const auto institute = devserver::rtdb::issueToken(
      devserver::rtdb::TokenKind::Id, {"institute", true, std::chrono::system_clock::now() + std::chrono::minutes(5)},
      devserver::rtdb::IdentitySettings::load(devserver::DataStore(devserver::DevServerOptions::defaultDataDir())));
  // MTAx is the Base64 of "101". Three bytes fill four characters exactly, so this key has no
  // padding to escape in the path.
  auto node = service.Get("/rtdb/ytData/MTAx.json?auth=" + institute);
  ASSERT_TRUE(node);
  EXPECT_EQ(Json::parse(node->body), Json({{"success", true}})) << "the node of the Base64 of \"101\"";
  // The app learns of the link by asking for the status again; nothing in the test hands it the
  // result.
  EXPECT_EQ(wait(media_content::getYtconnectionStatus(network)), "connected");
  // The same form sent again is refused with 400, so a new attempt to link needs a new token.
  EXPECT_EQ(service.Post("/membership/result", "token_a=" + token + "&ok=1", "application/x-www-form-urlencoded")->status, 400)
      << "a token serves once";

  wait(media_content::disconnectYtMembership(network));
  // Unlinking brings the status back to where the test began, so the student could link again.
  EXPECT_EQ(wait(media_content::getYtconnectionStatus(network)), "not_connected");
}

}  // namespace
}  // namespace app
