/*
 * Exercises the download lists, their cards and the viewers they open, in a headless tester over a
 * temporary directory, a test store and a fake downloader. A test first calls add, which writes a
 * file, enqueues a task, reports its status and saves the matching record. Then show builds the
 * page below its cubits and blocs, and settle lets the store reads and delayed loads finish.
 * Records go in before show, because the tests never ask a shown list to reload. The tester owns
 * the live page, so it is dropped before the downloader is uninstalled.
 */
#include <fstream>

#include "app/blocs/downloads/download_cubits.h"
#include "app/helpers/downloads/download_list.h"
#include "app/screens/downloads/download_actions.h"
#include "app/screens/downloads/download_tile.h"
#include "app/screens/downloads/downloaded_video_player.h"
#include "app/screens/downloads/downloads_screen.h"
#include "app/screens/pdf/downloaded_pdf_viewer.h"
#include "app/blocs/pdf_on_player/pdf_on_player_bloc.h"
#include "app/blocs/recorded_player/recorded_player_bloc.h"
#include "app/screens/video_player/ks_player/ks_player.h"
#include "app/storage/store_keys.h"
#include "app/ui/state_views.h"
#include "engine/nav/application.h"
#include "engine/testing/view_tester.h"
#include "engine/views/global_key.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"
#include "platform/download/fake_downloader.h"
#include "tests/app/config/test_edition.h"
#include "tests/app/storage/store_fixture.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using models::DownloadObject;
using platform::DownloadTaskStatus;

class DownloadsScreensTest : public storage_test::StoreTest {
 protected:
  void SetUp() override {
    // The process id keeps two test processes running at once from writing to, and then deleting,
    // one directory.
    directory = fs::temp_directory_path() / ("bf-dl-screens-" + std::to_string(::getpid()));
    // A run that ended without TearDown may have left files under a reused process id.
    fs::remove_all(directory);
    fs::create_directories(directory);
    platform::installDownloader(downloader);
    testing::freshBrightfenConfig();
  }
  void TearDown() override {
    // The page goes first, while the fake downloader is still installed and the files still exist,
    // so no view outlives what it was built on.
    tester.reset();
    platform::installDownloader(nullptr);
    fs::remove_all(directory);
  }

  // The providers sit above the application, so a viewer pushed on its navigator finds the same
  // cubits and blocs as the list. On a second call the new tester is built before the assignment
  // destroys the old one, which is why tests that show two pages reset it in between.
  void show(engine::ViewRef page) {
    tester = std::make_unique<engine::ViewTester>(loop_, engine::ViewTesterOptions{.windowSize = {400, 800}});
    tester->pumpView(engine::MultiBlocProvider(
        {.providers = {engine::BlocProvider<DownloadedVideosCubit>({.create = [](engine::BuildContext&) { return std::make_shared<DownloadedVideosCubit>(); }}),
                       engine::BlocProvider<DownloadedPdfsCubit>({.create = [](engine::BuildContext&) { return std::make_shared<DownloadedPdfsCubit>(); }}),
                       engine::BlocProvider<DownloadProgressCubit>({.create = [](engine::BuildContext&) { return std::make_shared<DownloadProgressCubit>(); }}),
                       engine::BlocProvider<RecordedPlayerBloc>({.create = [](engine::BuildContext&) { return std::make_shared<RecordedPlayerBloc>(NetworkHelper()); }}),
                       engine::BlocProvider<PdfOnPlayerBloc>({.create = [](engine::BuildContext&) { return std::make_shared<PdfOnPlayerBloc>(); }})},
         .child = engine::Application({.navigatorKey = navigatorKey, .home = std::move(page)})}));
    settle();
  }

  // Lets the lists load: their store reads arrive from the store's thread, and their loads wait
  // 300 and 500 ms on the fake clock.
  void settle() {
    // Twenty rounds move the fake clock by 2000 ms, enough for the 300 and 500 ms waits even one
    // after the other. The predicate is never true, so each runUntil ends by its 10 ms limit,
    // which gives the store's thread time to answer. The two steps alternate because a wait that
    // starts after a store read needs clock steps that come later.
    for (int round = 0; round < 20; ++round) {
      tester->pump(std::chrono::milliseconds(100));
      loop_.runUntil([] { return false; }, std::chrono::milliseconds(10));
    }
    tester->pumpAndSettle();
  }

  // A stored record with its task, the file on disk.
  std::string add(const std::string& id, const std::string& file, bool pdf, DownloadTaskStatus status, int progress) {
    const fs::path path = directory / file;
    // The temporary stream closes at the end of this statement, so the one-byte file is complete
    // on disk before its task is reported.
    std::ofstream(path) << "x";
    platform::DownloadRequest request;
    request.url = "https://h/" + file;
    request.savedDir = directory;
    request.fileName = file;
    request.openFileFromNotification = pdf;
    // The id comes from the downloader, so the enqueue has to finish before a status can be
    // reported for it.
    const std::string taskId = *await(downloader->enqueue(std::move(request)));
    downloader->report(taskId, status, progress);
    // The record holds no task id; what it has in common with the task is the link and the place
    // of the file.
    DownloadObject record{.id = id, .name = file, .downloadLink = "https://h/" + file, .type = pdf ? "PDF" : "VIDEO",
                          .savedPath = path.string(), .courseWiseDownloadData = models::CourseWiseDownloadData::others()};
    // The two kinds are saved by different calls, and the type set above agrees with the call
    // chosen. Awaiting the save means a page shown next can read the record.
    if (pdf)
      await(DownloadList().downloadPdf(record));
    else
      await(DownloadList().downloadVideo(record));
    return taskId;
  }

  fs::path directory;
  // Shared with the platform layer, so a test can report progress and read the call log on the
  // same object the app code uses.
  std::shared_ptr<platform::FakeDownloader> downloader = std::make_shared<platform::FakeDownloader>();
  engine::GlobalKey<engine::NavigatorState> navigatorKey;
  std::unique_ptr<engine::ViewTester> tester;
};

// With nothing stored under the PDF key both tabs appear; a stored "0" leaves the video list
// alone, still under the given title.
TEST_F(DownloadsScreensTest, PdfSwitchPicksTabsOrVideosAlone) {
  show(std::make_shared<Downloads>(0, std::nullopt, "My files"));
  EXPECT_TRUE(tester->exists(engine::find::text("Videos")));
  EXPECT_TRUE(tester->exists(engine::find::text("PDFs")));
  EXPECT_TRUE(tester->exists(engine::find::byType<DownloadedVideos>()));
  // The first page is dropped before the setting changes, so the second one is built wholly under
  // the new value.
  tester.reset();

  await(storage::LocalRepo::sharedPreferences().set(storage::keys::kPdfInDownload, "0"));
  show(std::make_shared<Downloads>(0, std::nullopt, "My files"));
  EXPECT_FALSE(tester->exists(engine::find::text("PDFs")));
  EXPECT_TRUE(tester->exists(engine::find::text("My files")));
  EXPECT_FALSE(tester->exists(engine::find::byType<DownloadedPdf>()));
}

TEST_F(DownloadsScreensTest, EmptyListsSayWhy) {
  show(std::make_shared<DownloadedVideos>(true, std::nullopt));
  // Reading through the page's own element gives the cubit it was built with. The loaded state is
  // checked first, so the empty message is known to follow a finished load.
  auto& videos = tester->element(engine::find::byType<DownloadedVideos>()).read<DownloadedVideosCubit>();
  const auto* loaded = std::get_if<VideosLoaded>(&videos.state());
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(loaded->tasks.empty());
  auto empty = tester->all(engine::find::byType<NoData>());
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(static_cast<const NoData&>(empty[0]->view()).message, "You have no videos downloaded at the moment");
}

// One reported progress of 40 has to appear twice: as the text "40%" and as 40 / 100 = 0.4 on the
// bar, whose value runs from 0 to 1.
TEST_F(DownloadsScreensTest, APausedCardShowsResumeAndItsProgress) {
  add("1", "lecture.mp4", false, DownloadTaskStatus::paused, 40);
  show(std::make_shared<DownloadedVideos>(true, std::nullopt));
  ASSERT_TRUE(tester->exists(engine::find::byType<DownloadTile>()));
  EXPECT_TRUE(tester->exists(engine::find::text("lecture")));
  EXPECT_TRUE(tester->exists(engine::find::text("40%")));
  EXPECT_TRUE(tester->exists(engine::find::byIcon(engine::Icons::playArrow)));
  auto bars = tester->all(engine::find::byType<engine::LinearProgressIndicator>());
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_DOUBLE_EQ(*static_cast<const engine::LinearProgressIndicator&>(bars[0]->view()).value, 0.4);
  EXPECT_FALSE(tester->exists(engine::find::text("Downloaded")));
}

// The viewer follows the kind of file: a PDF opens the PDF viewer, an .mkv opens KSPLayer and an
// .mp4 opens DownloadedVideoPlayer. The video list counts two "Downloaded" labels, for film and
// clip, because the PDF record is not part of it.
TEST_F(DownloadsScreensTest, FinishedDownloadsOpenInTheirViewers) {
  add("1", "notes.pdf", true, DownloadTaskStatus::complete, 100);
  add("2", "film.mkv", false, DownloadTaskStatus::complete, 100);
  add("3", "clip.mp4", false, DownloadTaskStatus::complete, 100);
  show(std::make_shared<DownloadedPdf>());
  tester->tap(engine::find::text("notes"));
  settle();
  EXPECT_TRUE(tester->exists(engine::find::byType<DownloadedPDFViewer>()));
  tester->pageBack();
  tester->pumpAndSettle();
  tester.reset();

  show(std::make_shared<DownloadedVideos>(true, std::nullopt));
  EXPECT_EQ(tester->count(engine::find::text("Downloaded")), 2u);
  tester->tap(engine::find::text("film"));
  settle();
  EXPECT_TRUE(tester->exists(engine::find::byType<class KSPLayer>()));
  tester->pageBack();
  tester->pumpAndSettle();
  tester->tap(engine::find::text("clip"));
  settle();
  EXPECT_TRUE(tester->exists(engine::find::byType<DownloadedVideoPlayer>()));
}

TEST_F(DownloadsScreensTest, AFailedOpenDropsTheTaskAndRecordButNoFile) {
  const std::string task = add("3", "clip.mp4", false, DownloadTaskStatus::complete, 100);
  show(std::make_shared<DownloadedVideos>(true, std::nullopt));
  // The file is removed after the list has loaded, so the card is still there to tap and the open
  // fails on the missing file.
  fs::remove(directory / "clip.mp4");
  tester->tap(engine::find::text("clip"));
  settle();
  // The clean-up can still be running once the page is quiet, so the store and the call log are
  // read only after it is idle.
  await(DownloadList::idle());
  EXPECT_FALSE(tester->exists(engine::find::byType<DownloadedVideoPlayer>()));
  EXPECT_TRUE(await(DownloadList().getDownloadedVideosData()).empty());
  EXPECT_NE(std::find(downloader->calls.begin(), downloader->calls.end(), "remove " + task), downloader->calls.end());
}

}  // namespace
}  // namespace app
