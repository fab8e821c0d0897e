/*
 * Builds archives with libzip, unpacks them into a folder deep inside a temporary root and checks
 * what lands where. An entry that would lead outside is listed as refused while the others are
 * still unpacked; a broken archive or one over a total limit throws ZipError. Tests set archive_
 * before writing, so that the scan for stray files can leave the archive out. The target folder is
 * not created by the fixture.
 */
#include "platform/zip/zip_archive.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <sstream>

#include "engine/core/fake_event_loop.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// For a link, content holds the path it points to.
struct Entry {
  std::string name;
  std::string content;
  bool link = false;
};

// Writes an archive with exactly these entry names (libzip keeps raw names as given).
void writeZip(const fs::path& file, const std::vector<Entry>& entries) {
  int error = 0;
  // Truncating lets a test write a second archive to the same path without keeping the first one's
  // entries.
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  // A failed ASSERT returns from this helper alone; the calling test goes on.
  ASSERT_NE(archive, nullptr);
  for (const auto& entry : entries) {
    // With a last argument of 0 libzip neither copies nor frees the buffer. It is read in
    // zip_close, so the entries must stay alive and unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE);
    ASSERT_GE(index, 0) << entry.name;
    // Unix modes sit in the upper 16 bits of the external attributes. Regular files get a
    // set-user-id bit on purpose, so that a test can see it is not carried over.
    const zip_uint32_t mode = entry.link ? (S_IFLNK | 0777) : (S_IFREG | 04755);
    zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, mode << 16);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ZipArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "bf-zip-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer.
    root_ = ::mkdtemp(pattern.data());
    // The target sits two folders down, so that "outside" has somewhere to be.
    target_ = root_ / "downloads" / "quorvel" / "7";
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  // Every path under the root that is not under the target, besides the archive and the
  // target's parents.
  std::vector<std::string> outside() const {
    std::vector<std::string> found;
    // The iterator does not follow folder links, so a link is listed as itself and the walk stays
    // under the root.
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      const auto path = entry.path();
      if (path == archive_ || path == root_ / "downloads" || path == root_ / "downloads" / "quorvel") continue;
      if (path.string().rfind(target_.string(), 0) == 0) continue;
      found.push_back(path.string());
    }
    return found;
  }

  fs::path root_;
  fs::path target_;
  fs::path archive_ = fs::path();
};

TEST_F(ZipArchiveTest, EscapingEntriesAreRefusedAndReportedWhileTheRestUnpacks) {
  archive_ = root_ / "lecture.zip";
  // From the target, ../escape would land in quorvel, segments/../../../escape2 in downloads, and
  // the link "up" would reach the root itself. Those places are within reach of outside().
  writeZip(archive_, {{"index.m3u8", "#EXTM3U\nseg-001.ts\n"},
                      {"../escape", "out"},
                      {"segments/../../../escape2", "out"},
                      {"/tmp/bf-zip-absolute", "out"},
                      {"up", "../../..", true},
                      {"segments/seg-001.ts", "video"},
                      {"segments/latest", "seg-001.ts", true},
                      {"segments/home", "/etc", true},
                      {"./segments/./notes.txt", "notes"}});
  const ZipExtraction result = extractZip(archive_, target_);

  // Names are reported as the archive spells them, even though ./segments/./notes.txt is written
  // to segments/notes.txt.
  EXPECT_EQ(result.extracted,
            (std::vector<std::string>{"index.m3u8", "segments/seg-001.ts", "segments/latest", "./segments/./notes.txt"}));
  ASSERT_EQ(result.refused.size(), 5u);
  std::vector<std::string> refusedNames;
  for (const auto& refused : result.refused) refusedNames.push_back(refused.name);
  EXPECT_EQ(refusedNames, (std::vector<std::string>{"../escape", "segments/../../../escape2", "/tmp/bf-zip-absolute", "up", "segments/home"}));
  EXPECT_EQ(result.refused[0].reason, "its name leads outside the folder");
  EXPECT_EQ(result.refused[3].reason, "it links outside the folder");

  EXPECT_TRUE(outside().empty()) << outside().front();
  // This path is not under the root, so outside() could not find it.
  EXPECT_FALSE(fs::exists("/tmp/bf-zip-absolute"));
  EXPECT_EQ(contentOf(target_ / "segments" / "seg-001.ts"), "video");
  EXPECT_EQ(contentOf(target_ / "segments" / "latest"), "video");  // a link inside is kept
  EXPECT_EQ(contentOf(target_ / "segments" / "notes.txt"), "notes");
  // No set-user-id bit or other mode from the archive.
  EXPECT_EQ(fs::status(target_ / "index.m3u8").permissions(), fs::perms(0644));
}

TEST_F(ZipArchiveTest, AnEntryIsNeverWrittenThroughALink) {
  archive_ = root_ / "a.zip";
  // A link to a file outside made before the archive arrives (a stale folder); the entry of
  // the same name is refused rather than written through it.
  fs::create_directories(target_);
  // The unnamed stream closes at the end of the statement, so the text is on disk before
  // extraction.
  std::ofstream(root_ / "precious") << "keep";
  fs::create_symlink(root_ / "precious", target_ / "alias");
  writeZip(archive_, {{"alias", "overwritten"}});
  const auto result = extractZip(archive_, target_);
  ASSERT_EQ(result.refused.size(), 1u);
  EXPECT_EQ(contentOf(root_ / "precious"), "keep");
}

TEST_F(ZipArchiveTest, AnArchiveOverTheSizeLimitIsRefused) {
  archive_ = root_ / "bomb.zip";
  writeZip(archive_, {{"zeros.bin", std::string(4 << 20, '\0')}});
  // The packed file is far below the 1 MiB limit, which shows that the limit applies to the 4 MiB
  // of unpacked data.
  ASSERT_LT(fs::file_size(archive_), 64u * 1024);
  EXPECT_THROW(extractZip(archive_, target_, {.maxTotalBytes = 1 << 20}), ZipError);
  EXPECT_FALSE(fs::exists(target_ / "zeros.bin"));
  writeZip(archive_, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
  // Three entries exceed a limit of two, although their sizes are tiny.
  EXPECT_THROW(extractZip(archive_, target_, {.maxEntries = 2}), ZipError);
}

// Links that each look inside by name, but lead out once the links before them are followed;
// and links that point at what comes later in the archive, which are fine.
TEST_F(ZipArchiveTest, LinkChainsWriteNothingOutsideAndNoLinkLeadsOut) {
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    std::vector<std::string> extracted;
  };
  // In the first case x is the target itself. By name, x/.. is also the target, but once x is
  // followed it is the target's parent, so y is left out. The name y is then free, and y/f is
  // unpacked inside the target. In the fourth case ref is harmless until up is known, so both must
  // go.
  const std::vector<Case> cases = {
      {"a folder link, then a link up through it", {{"x", ".", true}, {"y", "x/..", true}, {"y/f", "out"}}, {"x", "y/f"}},
      {"each link one level higher",
       {{"x", ".", true}, {"y", "x/..", true}, {"z", "y/x/..", true}, {"z/g", "out"}, {"y/h", "out"}},
       {"x", "z/g", "y/h"}},
      {"a link to a link to outside", {{"x", ".", true}, {"out", "x/..", true}, {"ref", "out", true}, {"ref/f", "out"}}, {"x", "ref/f"}},
      {"a link to a link that is outside by itself", {{"ref", "up", true}, {"up", "../..", true}}, {}},
      {"links to what comes later",
       {{"latest", "current", true}, {"current", "segments/seg-001.ts", true}, {"segments/seg-001.ts", "video"}, {"all", "segments", true}},
       {"latest", "current", "segments/seg-001.ts", "all"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ignored;
    // Links left by the previous case would change how the next one resolves.
    fs::remove_all(root_ / "downloads", ignored);
    archive_ = root_ / "chain.zip";
    writeZip(archive_, c.entries);
    const ZipExtraction result = extractZip(archive_, target_);
    EXPECT_EQ(result.extracted, c.extracted);
    EXPECT_TRUE(outside().empty()) << outside().front();
    // What is left leads nowhere outside either.
    const fs::path root = fs::canonical(target_);
    // The walk throws if the target is missing, so the folder must exist even after the case in
    // which nothing is extracted.
    for (const auto& entry : fs::recursive_directory_iterator(target_)) {
      if (!entry.is_symlink()) continue;
      // canonical follows the whole chain and throws on a dangling link, so a kept link must also
      // point to something that exists.
      const auto resolved = fs::canonical(entry.path()).string();
      // The added slash keeps a sibling such as "70" from passing as being inside "7".
      EXPECT_TRUE(resolved == root.string() || resolved.starts_with(root.string() + "/")) << entry.path() << " -> " << resolved;
    }
  }
  // These files come from the last case, which is still on disk because the clearing happens at
  // the start of a round. That case has to stay last.
  EXPECT_EQ(contentOf(target_ / "latest"), "video");
  EXPECT_EQ(contentOf(target_ / "all" / "seg-001.ts"), "video");
}

TEST_F(ZipArchiveTest, AnEntryUnpackingFarPastItsPackedSizeIsRefusedAndLeavesNoFile) {
  archive_ = root_ / "bomb.zip";
  // The 8 MiB of zeros sit between two ordinary entries, to show that unpacking goes on after the
  // refusal. Unlike the total limits, the ratio costs one entry and not the whole archive.
  writeZip(archive_, {{"index.m3u8", "#EXTM3U\n"}, {"zeros.bin", std::string(8 << 20, '\0')}, {"seg.ts", "video"}});
  const auto result = extractZip(archive_, target_);
  EXPECT_EQ(result.extracted, (std::vector<std::string>{"index.m3u8", "seg.ts"}));
  ASSERT_EQ(result.refused.size(), 1u);
  EXPECT_EQ(result.refused[0], (RefusedZipEntry{"zeros.bin", "it unpacks to more than 100 times its packed size"}));
  EXPECT_FALSE(fs::exists(target_ / "zeros.bin"));
}

TEST_F(ZipArchiveTest, AnUnreadableArchiveFailsOnAWorker) {
  archive_ = root_ / "broken.zip";
  std::ofstream(archive_) << "not a zip";
  engine::FakeEventLoop loop;
  auto extraction = extractZipInBackground(archive_, target_);
  // Real time has to pass for the worker, so the loop runs until the future is ready. The worker's
  // error then surfaces in get().
  ASSERT_TRUE(loop.runUntil([&] { return extraction.isReady(); }));
  EXPECT_THROW(extraction.get(), ZipError);
}

}  // namespace
}  // namespace platform
