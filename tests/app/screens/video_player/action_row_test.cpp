/*
 * Checks the row of actions under a video: which chips it shows, which link a download uses, and
 * what tapping download, PDF and completion does. The first tests build a row from options alone.
 * The others push it as a page over a "Course" page, so that a download can close the player. They
 * then drive the tester and the event loop in turn until the expected text appears, because
 * storage and server replies arrive through the loop. What a tap left behind is read from the
 * stored lists, the fake downloader or the PDF bloc.
 */
#include "app/ui/video_player/action_row.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/api/network_helper.h"
#include "app/api/security.h"
#include "app/config/edition_settings.h"
#include "app/blocs/downloads/download_cubits.h"
#include "app/blocs/pdf_on_player/pdf_on_player_bloc.h"
#include "app/helpers/downloads/download_helper.h"
#include "app/helpers/downloads/download_list.h"
#include "app/helpers/page_route.h"
#include "app/screens/downloads/downloads_screen.h"
#include "app/storage/local_repo.h"
#include "app/ui/sheets/pdf_option_bottom_sheet.h"
#include "app/ui/video_player/mark_as_complete_button.h"
#include "devserver/faults.h"
#include "engine/nav/application.h"
#include "engine/nav/navigator.h"
#include "engine/testing/view_tester.h"
#include "engine/views/global_key.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"
#include "platform/download/fake_downloader.h"
#include "tests/app/api/api_fixture.h"

namespace app {
namespace {

using models::Json;
using models::JsonValue;
namespace fs = std::filesystem;

JsonValue value(const char* text) { return JsonValue(Json(text)); }

// Only these two switches are set; the rest of the configuration keeps its defaults.
std::shared_ptr<ConfigurationModel> switches(const char* pdfBelow, const char* markAsComplete) {
  auto configuration = std::make_shared<ConfigurationModel>();
  configuration->courseRemoteConfig.OPEN_PDF_BELOW_VIDEO = pdfBelow;
  configuration->courseRemoteConfig.VIDEO_MARK_AS_COMPLETE = markAsComplete;
  return configuration;
}

// An empty string stands for a link or quiz the item does not have. The id 12 is the one the
// completion marks are stored under.
models::CourseRecordData item(const char* pdf, const char* pdf2, const char* quiz) {
  models::CourseRecordData record;
  record.id = value("12");
  record.title = value("Kinematics");
  record.pdfLink = value(pdf);
  record.pdfLink2 = value(pdf2);
  record.quizTitleId = value(quiz);
  return record;
}

// Downloads are enabled for each course built here, so a missing download chip has another cause.
models::AllCourseData course(const char* isPaid, const char* folderWise = "0") {
  models::AllCourseData record;
  record.id = value("501");
  record.isPaid = value(isPaid);
  record.folderWiseCourse = value(folderWise);
  record.enableDownload = value("1");
  return record;
}

TEST(ActionRowChips, FollowTheCourseSwitchesAndTheItem) {
  struct Case {
    const char* name;
    ActionRowOptions row;
    bool download, pdf, quiz, completion;
  };
  const auto paid = course("1");
  // Each row changes little from the first, so a failure points to one rule. Either PDF link is
  // enough for the PDF chip, a quiz id of "-1" counts as no quiz, and download and completion both
  // need a course. Completion also needs an item and can be hidden for audio.
  Case cases[] = {
      {"all on", {.contentItem = item("a.pdf", "", "7"), .course = paid, .configuration = switches("1", "1")}, true, true, true, true},
      {"pdf switch off", {.contentItem = item("a.pdf", "b.pdf", "7"), .course = paid, .configuration = switches("0", "1")}, true, false, true, true},
      {"only the second pdf", {.contentItem = item("", "b.pdf", "7"), .course = paid, .configuration = switches("1", "1")}, true, true, true, true},
      {"no pdf, quiz -1", {.contentItem = item("", "", "-1"), .course = paid, .configuration = switches("1", "1")}, true, false, false, true},
      {"completion switch off", {.contentItem = item("", "", ""), .course = paid, .configuration = switches("1", "0")}, true, false, false, false},
      {"no course", {.contentItem = item("a.pdf", "", "7"), .configuration = switches("1", "1")}, false, true, true, false},
      {"no item", {.course = paid, .configuration = switches("1", "1")}, true, false, false, false},
      {"audio item", {.contentItem = item("", "", ""), .course = paid, .configuration = switches("1", "1"), .hideCompletion = true}, true, false, false, false},
      {"desktop, downloaded file",
       {.contentItem = item("", "", ""), .course = paid, .configuration = switches("1", "1"), .host = ActionRowHost::desktopPlayer, .isDownloadedFile = true},
       false, false, false, false},
  };
  for (const auto& c : cases) {
    // The show rules depend on the options alone, so the row can be asked without being mounted.
    const ActionRow row(c.row);
    EXPECT_EQ(row.showsDownload(), c.download) << c.name;
    EXPECT_EQ(row.showsPdf(), c.pdf) << c.name;
    EXPECT_EQ(row.showsQuiz(), c.quiz) << c.name;
    EXPECT_EQ(row.showsCompletion(), c.completion) << c.name;
  }
}

TEST(ActionRowChips, APlaylistSuffixGoesAndTheQueryStays) {
  // Every ".m3u8" is cut out, not just the one ending the path: "master.m3u8" becomes "master" and
  // the token "ab.m3u8x" becomes "abx". The rest of the query is untouched.
  EXPECT_EQ(withoutPlaylistSuffix("https://cdn.test/v/master.m3u8?token=ab.m3u8x"), "https://cdn.test/v/master?token=abx");
  EXPECT_EQ(withoutPlaylistSuffix("https://cdn.test/v/clip.mp4"), "https://cdn.test/v/clip.mp4");
}

// A row in a page of a headless window against the devserver, over a player page it can close.
class ActionRowTest : public testing::ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    signIn("tok-asha-101", "101");
    // The process id in the name keeps test processes that run side by side out of each other's
    // directory.
    directory = fs::temp_directory_path() / ("bf-action-row-" + std::to_string(::getpid()));
    fs::create_directories(directory);
    useLocalDirectory(directory);
    platform::installDownloader(downloader);
    tester = std::make_unique<engine::ViewTester>(loop);
    // The PDF bloc is the fixture's own instance, so a test can read its state after a tap. The
    // providers sit above the application, which puts them in reach of each page pushed later.
    tester->pumpView(engine::MultiBlocProvider(
        {.providers = {engine::BlocProvider<PdfOnPlayerBloc>({.create = [this](engine::BuildContext&) { return pdfBloc; }}),
                       engine::BlocProvider<DownloadedVideosCubit>({.create = [](engine::BuildContext&) { return std::make_shared<DownloadedVideosCubit>(); }}),
                       engine::BlocProvider<DownloadProgressCubit>({.create = [](engine::BuildContext&) { return std::make_shared<DownloadProgressCubit>(); }})},
         .child = engine::Application({.navigatorKey = navigatorKey, .home = engine::Scaffold({.body = engine::Text("Course")})})}));
  }
  void TearDown() override {
    // The views go first, while the downloader and the directory they work with are still in
    // place.
    tester.reset();
    platform::installDownloader(nullptr);
    useLocalDirectory(std::nullopt);
    fs::remove_all(directory);
    ApiFixture::TearDown();
  }

  // Pushes the row as a new page on top of the current ones. Pages opened earlier stay below
  // unless they are popped, so a later search may match their chips too. The condition never
  // holds, so drive simply runs its 5 rounds and gives the page time to load.
  void open(ActionRowOptions row) {
    navigatorKey.currentState()->push(pageRoute(engine::Scaffold({.body = engine::Column({.children = {std::make_shared<ActionRow>(std::move(row))}})})))
        .ignore();
    drive([] { return false; }, 5);
  }
  // Alternates between settling the views and running the loop for up to 20 ms, since each can
  // produce work for the other. With 200 rounds, the loop gets about 4 seconds in total before the
  // condition is checked a last time.
  bool drive(const std::function<bool()>& done, int rounds = 200) {
    for (int round = 0; round < rounds; ++round) {
      tester->pumpAndSettle();
      if (done()) return true;
      loop.runUntil(done, std::chrono::milliseconds(20));
    }
    return done();
  }
  bool shows(const std::string& text) { return tester->exists(engine::find::text(text)); }
  // The key ends in the course id, here 501. A list that was never stored reads as empty.
  std::vector<std::string> storedMarks() {
    return wait(storage::LocalRepo::sharedPreferences().getTextList("Video_History_501")).value_or(std::vector<std::string>{});
  }

  fs::path directory;
  // Shared with the test so that it can inspect what was enqueued or make the downloader refuse.
  std::shared_ptr<platform::FakeDownloader> downloader = std::make_shared<platform::FakeDownloader>();
  std::shared_ptr<PdfOnPlayerBloc> pdfBloc = std::make_shared<PdfOnPlayerBloc>();
  engine::GlobalKey<engine::NavigatorState> navigatorKey;
  std::unique_ptr<engine::ViewTester> tester;
};

TEST_F(ActionRowTest, TheDownloadLinkFollowsTheRecordingType) {
  auto& context = tester->element(engine::find::text("Course"));
  // Builds a row that has a plain link and the given alternatives, and returns the link that would
  // be downloaded.
  auto linkFor = [&](const char* type, std::vector<models::CourseRecordedEncryptedLink> links,
                     ActionRowHost host = ActionRowHost::recordedPlayer) {
    ActionRowOptions row;
    row.host = host;
    row.model.url = "https://cdn.test/v/plain.mp4";
    row.model.recordingType = type;
    row.model.alternativeLinks = std::move(links);
    return wait(getDownloadUrl(context, row));
  };
  // An alternative link is stored as the encrypted address, a colon and the initialisation vector.
  // It has to be decrypted before it can be compared or downloaded.
  const models::CourseRecordedEncryptedLink hd{"720p", Security::encrypt("https://cdn.test/v/720.mp4") + ":" + EditionSettings::current().cipherIv};
  EXPECT_EQ(linkFor("", {hd}), "https://cdn.test/v/plain.mp4");
  // In the recorded player type "4" takes the alternative link, while an empty type and type "2"
  // keep the plain one. Without alternatives, type "4" falls back to the plain link as well.
  EXPECT_EQ(linkFor("4", {hd}), "https://cdn.test/v/720.mp4");
  EXPECT_EQ(linkFor("4", {}), "https://cdn.test/v/plain.mp4");
  EXPECT_EQ(linkFor("2", {hd}), "https://cdn.test/v/plain.mp4");
  // The hosted-page player offers an item's alternative links whatever its type.
  EXPECT_EQ(linkFor("1", {hd}, ActionRowHost::hostedPagePlayer), "https://cdn.test/v/720.mp4");
  EXPECT_EQ(linkFor("1", {}, ActionRowHost::hostedPagePlayer), "https://cdn.test/v/plain.mp4");
}

TEST_F(ActionRowTest, ADownloadIsStoredOnceAndOpensTheDownloads) {
  ActionRowOptions row{.course = course("1"), .configuration = switches("1", "0")};
  row.model.id = "12";
  row.model.title = "Kinematics";
  row.model.url = "https://cdn.test/v/master.m3u8?token=1";
  open(row);
  tester->tap(engine::find::text("Download Video"));
  ASSERT_TRUE(drive([&] { return shows("Downloads") || tester->exists(engine::find::byType<DownloadsScreen>()); }));
  auto stored = wait(DownloadList().getDownloadedVideosData());
  ASSERT_EQ(stored.size(), 1u);
  // The list is keyed by the link without its playlist suffix, so "master.m3u8?token=1" is stored
  // as "master?token=1".
  EXPECT_EQ(stored.begin()->first, "https://cdn.test/v/master?token=1");
  EXPECT_EQ(stored.begin()->second.id, "12");
  EXPECT_FALSE(shows("Download Video"));  // the player page is closed

  // The same link again finds its entry in the stored list, so the row only reports it and the
  // list stays at one.
  open(row);
  tester->tap(engine::find::text("Download Video"));
  ASSERT_TRUE(drive([&] { return shows("Already in downloads"); }));
  EXPECT_EQ(wait(DownloadList().getDownloadedVideosData()).size(), 1u);
}

// The size the item gives for the chosen file goes with the download, so a file that changed on
// the server under the same address fails as damaged instead of being taken as whole.
TEST_F(ActionRowTest, TheSizeTheItemGivesForTheFileGoesWithTheDownload) {
  const std::string hd = "https://cdn.test/v/720.mp4";
  const std::string cipher = Security::encrypt(hd) + ":" + EditionSettings::current().cipherIv;
  auto contentItem = item("", "", "");
  // Gives two qualities with their sizes in bytes. The addresses are encrypted, so the size can
  // only be found by decrypting each one and comparing it with the chosen link.
  contentItem.downloadLinks = {{"900", "360p", 4200, Security::encrypt("https://cdn.test/v/360.mp4") + ":" + EditionSettings::current().cipherIv},
                               {"2500", "720p", 73'400'320, cipher}};
  // The first link matches the 720p entry and must carry its 73,400,320 bytes. The second matches
  // no entry, so its download must go without an expected size rather than with a wrong one.
  for (const std::string& link : {hd, std::string("https://cdn.test/v/other.mp4")}) {
    SCOPED_TRACE(link);
    // Empties the stored list, so that each round starts with no downloads.
    wait(storage::LocalRepo::sharedPreferences().remove("downloadVideoList"));
    ActionRowOptions row{.contentItem = contentItem, .course = course("1"), .configuration = switches("1", "0")};
    row.model.id = "12";
    row.model.title = "Kinematics";
    row.model.url = link;
    open(row);
    tester->tap(engine::find::text("Download Video"));
    ASSERT_TRUE(drive([&] { return tester->exists(engine::find::byType<DownloadsScreen>()); }));
    ASSERT_FALSE(downloader->enqueued.empty());
    EXPECT_EQ(downloader->enqueued.back().url, link);
    EXPECT_EQ(downloader->enqueued.back().expectedSize, link == hd ? std::optional<std::int64_t>(73'400'320) : std::nullopt);
  }
}

TEST_F(ActionRowTest, AnEmptyLinkSaysItCannotDownload) {
  // The row has an id but no link. The tap must end in a message, and the player page must stay
  // open.
  ActionRowOptions row{.course = course("1"), .configuration = switches("1", "0")};
  row.model.id = "12";
  open(row);
  tester->tap(engine::find::text("Download Video"));
  EXPECT_TRUE(drive([&] { return shows("Exception: Unable to download"); }));
  EXPECT_TRUE(shows("Download Video"));
}

// The desktop player's side panel says why a download did not start, and the player stays.
TEST_F(ActionRowTest, TheDesktopPlayersFailedDownloadSaysWhy) {
  struct Case {
    const char* name;
    std::string link;
    bool folder, refused;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"no link", "", true, false, "Unable to download"},
      {"no folder", "https://cdn.test/v/clip.mp4", false, false, "No folder for downloads on this device"},
      {"refused by the downloader", "https://cdn.test/v/clip.mp4", true, true, "The download could not be started"},
  };
  for (const Case& c : cases) {
    // Both settings are written in each round, because the directory and the downloader outlast
    // the round and would otherwise keep the previous case's state.
    useLocalDirectory(c.folder ? std::optional(directory) : std::nullopt);
    downloader->refuseEnqueue = c.refused;
    ActionRowOptions row{.course = course("1"), .configuration = switches("1", "0"), .host = ActionRowHost::desktopPlayer};
    row.model.id = "12";
    row.model.url = c.link;
    open(row);
    tester->tap(engine::find::text("Download Video"));
    EXPECT_TRUE(drive([&] { return shows(c.shown); })) << c.name;
    EXPECT_TRUE(shows("Download Video")) << c.name;
    // A failed start must leave no entry behind, or the next try would be answered with "Already
    // in downloads".
    EXPECT_TRUE(wait(DownloadList().getDownloadedVideosData()).empty()) << c.name;
    // Closes this round's page. Its "Download Video" chip and message would otherwise still be
    // found in the next round.
    navigatorKey.currentState()->pop();
    drive([] { return false; }, 5);
  }
}

TEST_F(ActionRowTest, OnePdfOpensAtOnceTwoOfferTheChoice) {
  // Only the second link is set, so this also shows that the single PDF may come from either
  // field.
  open({.contentItem = item("", "b.pdf", ""), .configuration = switches("1", "0")});
  tester->tap(engine::find::text("View PDF"));
  tester->pump();
  const auto* opened = std::get_if<OpenPdfState>(&pdfBloc->state());
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->link, "b.pdf");

  open({.contentItem = item("a.pdf", "b.pdf", ""), .configuration = switches("1", "0")});
  // The first row's page is still open below, so last picks the chip on the page just pushed.
  tester->tap(engine::find::text("View PDF").last());
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(engine::find::byType<PdfOptionBottomSheet>()));
}

TEST_F(ActionRowTest, TheCompletionToggleFollowsTheStoredListAndTheReply) {
  // An unbought course shows neither caption, although its switch is on.
  open({.contentItem = item("", "", ""), .course = course("0"), .configuration = switches("0", "1")});
  EXPECT_FALSE(shows("Mark as complete"));
  EXPECT_FALSE(shows("Mark as incomplete"));

  // The item's id 12 is already in the stored list, so the row must start as complete and offer to
  // undo it.
  wait(storage::LocalRepo::toggleVideoCompletion("501", {"99", "12"}));
  // Makes the server answer the toggle with an error, so that the row has to keep both its caption
  // and the stored marks.
  server.faults().set("/api/post/toggleMarkAsComplete", {devserver::FaultKind::Envelope, 500, "down"});
  open({.contentItem = item("", "", ""), .course = course("1"), .configuration = switches("0", "1")});
  ASSERT_TRUE(drive([&] { return shows("Mark as incomplete"); }));
  tester->tap(engine::find::text("Mark as incomplete"));
  EXPECT_TRUE(drive([&] { return shows("Encountered unexpected error"); }));
  EXPECT_EQ(storedMarks(), (std::vector<std::string>{"99", "12"}));
  EXPECT_TRUE(shows("Mark as incomplete"));

  // The stored list becomes the reply's, whatever it held.
  server.faults().clear("/api/post/toggleMarkAsComplete");
  // Empties the stored list, so the next row starts as not completed.
  wait(storage::LocalRepo::toggleVideoCompletion("501", {}));
  open({.contentItem = item("", "", ""), .course = course("1"), .configuration = switches("0", "1")});
  ASSERT_TRUE(drive([&] { return shows("Mark as complete"); }));
  tester->tap(engine::find::text("Mark as complete").last());
  ASSERT_TRUE(drive([&] { return shows("Mark as incomplete"); }));
  // The "99" stored earlier is gone and only the server's own mark remains, so the list is the
  // reply's and not a local edit.
  EXPECT_EQ(storedMarks(), std::vector<std::string>{"12"});
}

TEST_F(ActionRowTest, AFolderCourseTogglesItsOwnMarks) {
  // The second "1" makes this a folder-wise course; otherwise the set-up matches the plain course
  // above.
  open({.contentItem = item("", "", ""), .course = course("1", "1"), .configuration = switches("0", "1")});
  ASSERT_TRUE(drive([&] { return shows("Mark as complete"); }));
  tester->tap(engine::find::text("Mark as complete"));
  ASSERT_TRUE(drive([&] { return shows("Mark as incomplete"); }));
  // The back-end toggled the folder course's mark: a second toggle of item type "10" clears it.
  NetworkHelper network;
  // The reply is the list of marks after the toggle. It is empty only if the row's tap had set the
  // mark under type "10"; under another type, this call would have set it and returned "12".
  EXPECT_TRUE(wait(network.markVideoAsComplete(Json{{"item_id", "501"}, {"item_type", "10"}, {"video_id", "12"}})).empty());
}

}  // namespace
}  // namespace app
