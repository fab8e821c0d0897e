/*
 * Covers how downloads get their names, how unpacked playlists are made to play from disk, and how
 * stored records are joined with the downloader's tasks. The join tests use a fake downloader and
 * a temporary folder: a task is enqueued, a record with the same link is stored, the task's state
 * is set, and then a list is built. Building a list also does work, since it drops failed or
 * orphaned downloads and unpacks finished archives.
 */
#include "app/helpers/downloads/download_helper.h"

#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <sstream>

#include "app/config/edition_settings.h"
#include "app/helpers/downloads/download_list.h"
#include "platform/download/fake_downloader.h"
#include "tests/app/storage/store_fixture.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using models::DownloadObject;
using platform::DownloadTaskStatus;

// Gives an empty string when the file can't be opened, so a missing file shows up as a failed
// comparison.
std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& file, const std::string& content) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

// libzip reads the buffers only in zip_close(), so the entries must stay alive and unchanged until
// then. A failed ASSERT leaves this helper but not the test that called it.
void writeZip(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& entries) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, content] : entries) {
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_RAW), 0) << name;
  }
  ASSERT_EQ(zip_close(archive), 0);
}

TEST(DownloadNames, ExtensionFromLink) {
  EXPECT_EQ(getExtensionFromUrl("https://h/a/b/lecture.final.mp4?x=1"), "mp4");
  // With no dot in the last path segment the whole segment comes back, and a link without a path
  // gives an empty string.
  EXPECT_EQ(getExtensionFromUrl("https://h/a/b/lecture"), "lecture");
  EXPECT_EQ(getExtensionFromUrl("https://h"), "");
}

TEST(DownloadNames, TitlesBecomePlainCappedNames) {
  EXPECT_EQ(fileNameFromTitle("Week 1: Notes (2)"), "Week 1  Notes  2 ");
  // Every dot and slash becomes a space: six for "../../" and one between "etc" and "passwd". No
  // separator is left that could lead out of the download folder.
  EXPECT_EQ(fileNameFromTitle("../../etc/passwd"), "      etc passwd");
  EXPECT_EQ(fileNameFromTitle(std::string(500, 'a')).size(), maxFileNameLength);
}

// The id becomes a folder name, so an empty id, dots, slashes and spaces give no folder at all,
// while letters, digits, "_" and "-" pass.
TEST(DownloadNames, QuorvelFoldersOnlyForPlainIds) {
  EXPECT_EQ(quorvelFolder("/d", "7_a-B"), fs::path("/d/quorvel/7_a-B"));
  for (const char* id : {"", "..", "../x", "a/b", "a b", "."}) EXPECT_FALSE(quorvelFolder("/d", id)) << id;
}

class PlaylistTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("bf-m3u8-" + std::to_string(::getpid())) / "quorvel" / "7";
    fs::create_directories(folder);
  }
  // Two levels up from quorvel/7 is the folder named after the process id, so the whole temporary
  // tree goes.
  void TearDown() override { fs::remove_all(folder.parent_path().parent_path()); }
  fs::path folder;
};

TEST_F(PlaylistTest, SegmentLinesPointAtLocalFilesBelowVersion5) {
  // Only segment lines change: "x/seg-001.ts?t=5" loses its folder and query, and the https
  // address keeps just its file name. The tag line stays although it mentions "k.ts", and so does
  // the line that doesn't name a .ts file.
  const std::string playlist = "#EXTM3U\n#EXT-X-KEY:URI=\"k.ts\"\nx/seg-001.ts?t=5\nhttps://cdn/a/seg-002.ts\nother.key\n";
  const std::string local = "#EXTM3U\n#EXT-X-KEY:URI=\"k.ts\"\n" + (folder / "seg-001.ts").string() + "\n" +
                            (folder / "seg-002.ts").string() + "\nother.key\n";
  struct Case {
    std::optional<std::string> version;
    bool rewritten;
  };
  // Versions 5 and above leave the playlist as it is. A missing version or one that isn't a number
  // counts as below 5 and is rewritten.
  for (const Case& c : {Case{"3", true}, Case{"5", false}, Case{"6.1", false}, Case{"abc", true}, Case{std::nullopt, true}}) {
    // Each case needs the original text again, because the case before may have rewritten the
    // file.
    writeFile(folder / "index.m3u8", playlist);
    QuorvelDownloadHelper::createLocalM3U8(folder / "index.m3u8", c.version);
    EXPECT_EQ(contentOf(folder / "index.m3u8"), c.rewritten ? local : playlist) << c.version.value_or("none");
  }
}

// Gives each test an empty download folder, a fake downloader and the edition's settings. The
// folder and the downloader are installed globally, so TearDown takes both back before it deletes
// the files.
class JoinTest : public storage_test::StoreTest {
 protected:
  void SetUp() override {
    directory = fs::temp_directory_path() / ("bf-downloads-" + std::to_string(::getpid()));
    fs::remove_all(directory);
    fs::create_directories(directory);
    useLocalDirectory(directory);
    platform::installDownloader(downloader);
    EditionSettings::install(EditionSettings::load(fs::path(BF_SOURCE_DIR) / "editions/brightfen/settings.json", {}));
  }
  void TearDown() override {
    platform::installDownloader(nullptr);
    useLocalDirectory(std::nullopt);
    fs::remove_all(directory);
  }
  // Every record points at V.zip, which is where the archive tests write their zip. Version "3" is
  // below 5, so an unpacked playlist gets rewritten.
  DownloadObject video(std::string id, std::string link) {
    return {.id = std::move(id), .name = "V", .downloadLink = std::move(link), .type = "VIDEO",
            .savedPath = (directory / "V.zip").string(), .quorvelVersion = "3",
            .courseWiseDownloadData = models::CourseWiseDownloadData::others()};
  }
  // Adds a task straight to the fake downloader, with no record stored for it. The pdf flag
  // travels in openFileFromNotification, the same field that downloadPDF sets. The result is
  // dereferenced unchecked, so refuseEnqueue must be off.
  std::string enqueue(std::string url, bool pdf) {
    platform::DownloadRequest request;
    request.url = std::move(url);
    request.savedDir = directory;
    request.fileName = "f";
    request.openFileFromNotification = pdf;
    return *await(downloader->enqueue(std::move(request)));
  }

  fs::path directory;
  std::shared_ptr<platform::FakeDownloader> downloader = std::make_shared<platform::FakeDownloader>();
  std::vector<std::string> reloads;
  ReloadList reload = [this](const std::string& type) { reloads.push_back(type); };
};

// Both calls must fail before they reach the downloader, as there is nowhere to save the file.
TEST_F(JoinTest, WithoutAFolderNothingIsEnqueued) {
  useLocalDirectory(std::nullopt);
  EXPECT_THROW(await(DownloadHelper::downloadPDF("Notes", "https://h/n.pdf")), std::runtime_error);
  EXPECT_THROW(await(DownloadHelper::downloadVideo("Lecture", "https://h/v.mp4")), std::runtime_error);
  EXPECT_TRUE(downloader->enqueued.empty());
}

TEST_F(JoinTest, EnqueuesWithTheRefererAndCleanNameOrFailsWithoutATask) {
  EXPECT_EQ(await(DownloadHelper::downloadPDF("Week 1: Notes", "https://h/n.pdf")), (directory / "Week 1  Notes.pdf").string());
  ASSERT_EQ(downloader->enqueued.size(), 1u);
  EXPECT_TRUE(downloader->enqueued[0].openFileFromNotification);
  EXPECT_EQ(downloader->enqueued[0].headers.at(0).first, "Referer");
  downloader->refuseEnqueue = true;
  EXPECT_THROW(await(DownloadHelper::downloadVideo("Lecture", "https://h/v.mp4")), std::runtime_error);
}

TEST_F(JoinTest, PdfTasksWithoutRecordsAndFailedVideosAreRemoved) {
  DownloadList list;
  const std::string orphan = enqueue("https://h/orphan.pdf", true);
  // The link equals that of the record stored next, which is what ties the task to it. The orphan
  // above gets no record.
  const std::string failing = enqueue("https://h/v.mp4", false);
  await(list.downloadVideo(video("1", "https://h/v.mp4")));
  storage::LocalRepo::markDownloadAsFailed(failing);  // still running, but marked failed
  settle();

  auto pdfs = await(DownloadHelper::createPdfListForBuild(reload));
  EXPECT_TRUE(pdfs.empty());
  auto videos = await(DownloadHelper::createVideoListForBuild(reload));
  // The removal goes on after the list has been returned. Waiting for the list's changes and then
  // draining the loop makes sure the checks below see its result.
  await(DownloadList::idle());
  loop_.runUntilIdle();
  EXPECT_EQ(videos.size(), 1u);  // shown once; the reload it triggers drops it
  EXPECT_TRUE(await(list.getDownloadedVideosData()).empty());
  // Exactly one reload is asked for, by the failed video; removing the orphaned PDF task causes
  // none.
  EXPECT_EQ(reloads, std::vector<std::string>{"VIDEO"});
  EXPECT_NE(std::find(downloader->calls.begin(), downloader->calls.end(), "remove " + orphan + " with file"), downloader->calls.end());
}

TEST_F(JoinTest, AFinishedArchiveIsUnpackedOnceAndItsPlaylistMadeLocal) {
  DownloadList list;
  // The last entry tries to leave its folder: from quorvel/7 it would land at quorvel/escape.ts,
  // which is checked below.
  writeZip(directory / "V.zip", {{"s/index.m3u8", "#EXTM3U\nseg-1.ts\n"}, {"s/seg-1.ts", "x"}, {"../escape.ts", "x"}});
  const std::string task = enqueue("https://h/7.zip", false);
  await(list.downloadVideo(video("7", "https://h/7.zip")));
  downloader->report(task, DownloadTaskStatus::complete, 100);

  auto videos = await(DownloadHelper::createVideoListForBuild(reload));
  const auto& record = videos.at("https://h/7.zip").downloadObject;
  const fs::path folder = directory / "quorvel" / "7";
  // The playlist is found inside the archive's subfolder "s", and its segment is resolved beside
  // it, not at the top of quorvel/7.
  EXPECT_EQ(record.m3u8Path, (folder / "s/index.m3u8").string());
  EXPECT_EQ(contentOf(folder / "s/index.m3u8"), "#EXTM3U\n" + (folder / "s/seg-1.ts").string() + "\n");
  EXPECT_FALSE(fs::exists(directory / "quorvel" / "escape.ts"));
  // Reads the store again, to show that the completed state was saved and not just set on the
  // returned copy.
  auto stored = await(list.getDownloadedVideosData()).at("https://h/7.zip");
  EXPECT_EQ(stored.progress, 100);
  EXPECT_EQ(stored.m3u8Path, record.m3u8Path);
}

// The id "../x" taken below quorvel would lead to a folder "x" beside it. The video is still
// listed, but without a playlist path and with nothing unpacked.
TEST_F(JoinTest, AnArchiveUnderAnUnsafeIdIsNotUnpacked) {
  DownloadList list;
  writeZip(directory / "V.zip", {{"index.m3u8", "#EXTM3U\n"}});
  const std::string task = enqueue("https://h/x.zip", false);
  await(list.downloadVideo(video("../x", "https://h/x.zip")));
  downloader->report(task, DownloadTaskStatus::complete, 100);
  auto videos = await(DownloadHelper::createVideoListForBuild(reload));
  EXPECT_FALSE(videos.at("https://h/x.zip").downloadObject.m3u8Path);
  EXPECT_FALSE(fs::exists(directory / "x"));
}

}  // namespace
}  // namespace app
