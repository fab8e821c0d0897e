/*
 * Checks the stored lists of downloaded videos and PDFs: what counts as a duplicate, how entries
 * are removed, and what happens to damaged data. The lists are kept as JSON text in the
 * preferences and read back as maps keyed by download link. Some tests read or write that text
 * directly, to see what the list class itself would hide.
 */
#include "app/helpers/downloads/download_list.h"

#include <nlohmann/json.hpp>

#include "app/storage/store_keys.h"
#include "tests/app/storage/store_fixture.h"

namespace app {
namespace {

using models::DownloadObject;

DownloadObject record(std::string id, std::string link, std::string type = "PDF") {
  return {.id = std::move(id), .name = "Notes", .downloadLink = std::move(link), .type = std::move(type), .savedPath = "/d/Notes.pdf",
          .courseWiseDownloadData = models::CourseWiseDownloadData::others()};
}

class DownloadListTest : public storage_test::StoreTest {
 protected:
  std::optional<std::string> stored(const char* key) { return await(storage::LocalRepo::sharedPreferences().getText(key)); }
  DownloadList list;
};

TEST_F(DownloadListTest, VideosAreKeptOncePerId) {
  EXPECT_TRUE(await(list.downloadVideo(record("1", "a.mp4", "VIDEO"))));
  // The same id under another link is refused, and the result tells the caller so. The check is
  // per type, so a PDF with id "1" would still be new.
  EXPECT_FALSE(await(list.downloadVideo(record("1", "b.mp4", "VIDEO"))));
  EXPECT_TRUE(await(list.notAlreadyDownloaded("2", "VIDEO")));
  EXPECT_FALSE(await(list.notAlreadyDownloaded("1", "VIDEO")));
  EXPECT_TRUE(await(list.notAlreadyDownloaded("1", "PDF")));
  auto videos = await(list.getDownloadedVideosData());
  ASSERT_EQ(videos.size(), 1u);
  EXPECT_EQ(videos.at("a.mp4"), record("1", "a.mp4", "VIDEO"));
}

TEST_F(DownloadListTest, PdfsAreKeptOncePerLinkAndRemovedById) {
  await(list.downloadPdf(record("1", "a.pdf")));
  await(list.downloadPdf(record("9", "a.pdf")));  // same link: ignored
  await(list.downloadPdf(record("1", "b.pdf")));  // same id, other link: added
  EXPECT_EQ(await(list.getDownloadedpdfData()).size(), 2u);
  // Both remaining records, a.pdf and b.pdf, have id "1", so one call removes both. The stored
  // text becomes an empty array; the key isn't deleted.
  await(list.removePdf("1"));
  EXPECT_TRUE(await(list.getDownloadedpdfData()).empty());
  EXPECT_EQ(stored(storage::keys::kDownloadPdfList), "[]");
}

// The second change starts before the first is awaited. If both read the same old list, the later
// write would lose the other's video.
TEST_F(DownloadListTest, OverlappingChangesKeepEachOther) {
  auto first = list.downloadVideo(record("1", "a.mp4", "VIDEO"));
  auto second = list.downloadVideo(record("2", "b.mp4", "VIDEO"));
  EXPECT_TRUE(await(std::move(first)));
  EXPECT_TRUE(await(std::move(second)));
  EXPECT_EQ(await(list.getDownloadedVideosData()).size(), 2u);
}

// The entry lacks required fields, so readers leave it out, but adding a PDF must write it back
// unchanged in its old place.
TEST_F(DownloadListTest, AnUnreadableEntryIsSkippedAndKept) {
  await(storage::LocalRepo::sharedPreferences().set(storage::keys::kDownloadPdfList, R"([{"id":"x"}])"));
  EXPECT_TRUE(await(list.getDownloadedpdfData()).empty());
  await(list.downloadPdf(record("1", "a.pdf")));
  auto text = stored(storage::keys::kDownloadPdfList);
  ASSERT_TRUE(text);
  EXPECT_EQ(nlohmann::json::parse(*text).size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(*text)[0].dump(), R"({"id":"x"})");
}

TEST_F(DownloadListTest, FailuresOfMissingListsAndLinks) {
  // No list has been stored yet, which is an error for removing and for updating. Stored text that
  // isn't an array, as below, fails on reading.
  EXPECT_THROW(await(list.removeVideo("1")), std::runtime_error);
  EXPECT_THROW(await(downloads_card::updateLocalData(record("1", "a.pdf"))), std::runtime_error);
  await(storage::LocalRepo::sharedPreferences().set(storage::keys::kDownloadPdfList, "{}"));
  EXPECT_THROW(await(list.getDownloadedpdfData()), std::runtime_error);
}

TEST_F(DownloadListTest, UpdateLocalDataMarksTheTwinComplete) {
  await(list.downloadVideo(record("7", "s.zip", "VIDEO")));
  auto unpacked = record("7", "s.zip", "VIDEO");
  unpacked.m3u8Path = "/d/quorvel/7/index.m3u8";
  EXPECT_TRUE(await(downloads_card::updateLocalData(unpacked)));
  auto stored = await(list.getDownloadedVideosData()).at("s.zip");
  // The record passed in sets no progress; the update itself puts 100 in the stored one.
  EXPECT_EQ(stored.progress, 100);
  EXPECT_EQ(stored.m3u8Path, "/d/quorvel/7/index.m3u8");
}

}  // namespace
}  // namespace app
