/*
 * Runs downloads from start to end against the devserver and scripted servers, and compares three
 * views of them: the queue's reports, the files on disk and the requests the servers received.
 * Many tests have the server hold a transfer at a known byte, wait for the report of that byte,
 * and only then pause, cancel, kill or restart, so the partial file has a known size. Tests that
 * need a process of their own run a worker and read its output lines. In those lines, in raw
 * queries and in the callback, a status is a number: 1 waiting, 2 running, 3 complete, 4 failed.
 */
#include <sys/stat.h>

#include <fstream>

#include "platform/download/finished_file.h"
#include "platform/download/transfer.h"
#include "tests/platform/download/download_fixture.h"
#include "tests/platform/download/worker_process.h"
#include "tests/platform/http/hostile_server.h"
#include "tests/platform/http/raw_http_server.h"

namespace platform::testing {
namespace {

using S = DownloadTaskStatus;
constexpr std::int64_t kMiB = 1024 * 1024;

// No leading slash, because the server's root URL already ends with one; comparisons with the path
// a server saw add "/" in front.
std::string generatedPath(std::int64_t size) { return "files/generated/" + std::to_string(size) + ".bin"; }

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// ---- A download that outlives its process

class DownloadAcrossRestart : public DownloadFixture {};

// Both workers get the same task table and folder, but only the first is given a URL. The second
// can learn of the download from the table alone, so finishing it proves that the task was stored
// and taken up without being asked for again.
TEST_F(DownloadAcrossRestart, FiftyMegabytesGoOnWithARangeRequestAfterTheProcessIsKilled) {
  const std::int64_t size = 50 * kMiB;
  const std::int64_t holdAt = 20 * kMiB;
  const std::string path = generatedPath(size);
  const std::string sha = generatedSha256(size);
  const std::vector<std::string> common{"--store", storeFile().string(), "--dir", dir_.string()};

  {
    auto args = common;
    args.insert(args.end(), {"--url", url(path + "?hold_at=" + std::to_string(holdAt)), "--name", "lecture.mp4", "--size",
                             std::to_string(size), "--sha256", sha});
    WorkerProcess first(args);
    // Progress comes in until the server holds the transfer at 20 MB; then the process dies.
    std::int64_t seen = 0;
    int reports = 0;
    // Ends at the report of 20971520 bytes (20 * 1048576), the point where the server sends no
    // more.
    while (seen < holdAt) {
      auto line = first.readUntil("progress ");
      ASSERT_TRUE(line) << "the worker stopped reporting";
      // Skips the nine characters of "progress " and reads the byte count behind them.
      seen = std::stoll(line->substr(9));
      ++reports;
    }
    // With a single report the loop would have jumped straight to the hold, showing nothing of
    // progress on the way.
    EXPECT_GE(reports, 2);
    first.kill();
    // The worker must be gone before the folder is looked at and the second one opens the same
    // table.
    first.wait();
  }
  server_.generatedFiles().release();
  // Only the partial file is there, under a name of its own.
  auto names = files();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_NE(names[0], "lecture.mp4");
  // The bytes reported are also on disk after the kill, which is what lets the second process
  // continue from exactly this offset.
  EXPECT_EQ(std::filesystem::file_size(dir_ / names[0]), static_cast<std::uintmax_t>(holdAt));

  WorkerProcess second(common);
  std::vector<std::string> lines;
  auto done = second.readUntil("done ", &lines);
  ASSERT_TRUE(done);
  // Status 3 with nothing after the last space: complete, with no error text.
  EXPECT_EQ(*done, "done 3 ");
  EXPECT_EQ(files(), std::vector<std::string>{"lecture.mp4"});
  EXPECT_EQ(std::filesystem::file_size(dir_ / "lecture.mp4"), static_cast<std::uintmax_t>(size));
  EXPECT_EQ(sha256OfFile(dir_ / "lecture.mp4"), sha);
  // The second process asked only for what the first had not got.
  const auto ranges = rangesAsked("/" + path);
  // The first request carried no Range and so reads as ""; the second asked for "bytes=20971520-".
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0], "");
  EXPECT_EQ(ranges[1], "bytes=" + std::to_string(holdAt) + "-");
}

// ---- Failures leave no file under the final name

class DownloadFailures : public DownloadFixture {};

// All five requests are accepted by enqueue() and fail only later, so the error is looked for in
// the report and in the stored task, not in the call's result.
TEST_F(DownloadFailures, EachGivesItsTextAndNoFileUnderTheFinalName) {
  const std::string dropped = generatedPath(kMiB + 7);
  // The fault is set by path. The extra 7 bytes give this case a path of its own, so the cases
  // that fetch exactly 1 MiB are not dropped as well.
  server_.faults().set("/" + dropped, {.kind = devserver::FaultKind::Dropped});
  struct Case {
    const char* name;
    std::string path;
    std::function<void(DownloadRequest&)> adjust;
    std::string error;
  };
  // The two "damaged" rows fetch a file that arrives whole; it fails only because the request
  // promised another checksum or one byte more.
  const std::vector<Case> cases{
      {"not found", "files/generated/nothing.bin", {}, download_text::notFound("a.pdf", 404)},
      {"dropped connection", dropped, {}, download_text::connectionLost("a.pdf")},
      {"wrong checksum", generatedPath(kMiB), [](DownloadRequest& r) { r.sha256 = std::string(64, '0'); }, download_text::damaged("a.pdf")},
      {"wrong size", generatedPath(kMiB), [](DownloadRequest& r) { r.expectedSize = kMiB + 1; }, download_text::damaged("a.pdf")},
      {"no such folder", generatedPath(kMiB), [this](DownloadRequest& r) { r.savedDir = dir_ / "gone"; },
       download_text::cannotWrite("a.pdf", (dir_ / "gone").string(), "the folder does not exist")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string id = enqueue(c.path, "a.pdf", c.adjust);
    ASSERT_TRUE(waitForStatus(id, S::failed));
    EXPECT_EQ(last(id)->error, c.error);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "a.pdf"));
    // The table must tell the same as the live report, since after a restart it is the only
    // record.
    const auto tasks = await(queue().loadTasksWithRawQuery("SELECT * FROM task WHERE task_id='" + id + "'"));
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].status, S::failed);
    EXPECT_EQ(tasks[0].error, c.error);
    // Clears the task and its leftovers, as the next case uses the same file name.
    await(queue().remove(id, true));
  }
  EXPECT_TRUE(files().empty());
}

// The worker may write 1 MiB while the file has 4 MiB, so the write fails partway through.
TEST_F(DownloadFailures, AFullDiskGivesItsTextAndLeavesNoHalfFile) {
  const std::int64_t size = 4 * kMiB;
  WorkerProcess worker({"--store", storeFile().string(), "--dir", dir_.string(), "--limit-bytes", std::to_string(kMiB), "--url",
                        url(generatedPath(size)), "--name", "notes.pdf"});
  const auto lines = worker.readAll();
  auto find = [&](const std::string& prefix) {
    for (const auto& line : lines)
      if (line.rfind(prefix, 0) == 0) return line;
    return std::string();
  };
  // Makes sure the limit was reported as set; without it the failure below would say nothing about
  // a full disk.
  EXPECT_NE(find("limit "), "");
  EXPECT_EQ(find("done "), "done 4 " + download_text::diskFull("notes.pdf"));
  EXPECT_EQ(find("file "), "") << "the size-limited folder still holds a file";
}

// ---- Redirects

class DownloadRedirects : public DownloadFixture {};

// Two servers on one machine stand for two hosts. The first answers with a redirect whose body
// must be dropped, the second with the five bytes of the real file.
TEST_F(DownloadRedirects, AnotherHostGetsNoneOfTheTasksHeadersAndTheFileArrives) {
  testing_support::RawHttpServer elsewhere("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
  // "localhost" is another host than "127.0.0.1" to the redirect rule, though the same machine.
  std::string there = elsewhere.url("/notes.pdf");
  there.replace(there.find("127.0.0.1"), 9, "localhost");
  testing_support::RawHttpServer first("HTTP/1.1 302 Found\r\nLocation: " + there +
                                       "\r\nContent-Length: 7\r\nConnection: close\r\n\r\nmoved!\n");
  // The empty path is only a filler, as the adjustment puts the first server's address in its
  // place.
  const std::string id = enqueue("", "notes.pdf", [&](DownloadRequest& r) {
    r.url = first.url("/notes.pdf");
    r.headers.push_back({"Auth-Key", "secret-key"});
  });
  ASSERT_TRUE(waitForStatus(id, S::complete));
  EXPECT_EQ(readFile(dir_ / "notes.pdf"), "hello") << "the redirect's own body is not the file";
  // Shows that the header was really sent to the first host, so its absence at the second comes
  // from the redirect.
  EXPECT_NE(first.request().find("Auth-Key: secret-key"), std::string::npos);
  const std::string followed = elsewhere.request();
  EXPECT_EQ(followed.find("Auth-Key"), std::string::npos);
  EXPECT_EQ(followed.find("Referer"), std::string::npos);
}

TEST_F(DownloadRedirects, ALoopFailsWithItsTextAfterAFewHopsKeepingTheHeadersOnTheSameHost) {
  // The relative Location stays on this server, which gives the same answer to /again, so the
  // chain has no end of its own.
  testing_support::RawHttpServer looping("HTTP/1.1 307 Temporary Redirect\r\nLocation: /again\r\nContent-Length: 0\r\n"
                                         "Connection: close\r\n\r\n");
  const std::string id = enqueue("", "a.pdf", [&](DownloadRequest& r) { r.url = looping.url("/a.pdf"); });
  ASSERT_TRUE(waitForStatus(id, S::failed));
  EXPECT_EQ(last(id)->error, download_text::redirectRefused("a.pdf"));
  const auto asked = looping.requests();
  // The limit is counted in hops: one request for /a.pdf and five for /again make six.
  ASSERT_EQ(asked.size(), 6u) << "the first request and five hops";
  EXPECT_NE(asked.back().find("GET /again"), std::string::npos);
  EXPECT_NE(asked.back().find("Referer: https://brightfen.test/"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "a.pdf"));
}

// ---- Going on from the partial file

class DownloadResume : public DownloadFixture {};

// The server holds at 1 MiB of 3, so the pause falls at a known byte and the resume has exactly 2
// MiB left to ask for.
TEST_F(DownloadResume, PauseKeepsThePartialFileAndResumeAsksForTheRest) {
  const std::int64_t size = 3 * kMiB;
  const std::string path = generatedPath(size);
  const std::string id = enqueue(path + "?hold_at=" + std::to_string(kMiB), "clip.mp4",
                                 [&](DownloadRequest& r) { r.sha256 = generatedSha256(size); });
  ASSERT_TRUE(waitForBytes(id, kMiB));
  await(queue().pause(id));
  // The paused report must be in by the time the pause future is done; nothing here waits for it
  // separately.
  EXPECT_EQ(last(id)->status, S::paused);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "clip.mp4"));
  // One file, and by the check above not clip.mp4: the partial data lives under another name until
  // it is complete.
  ASSERT_EQ(files().size(), 1u);

  await(queue().resume(id));
  ASSERT_TRUE(waitForStatus(id, S::complete));
  EXPECT_EQ(files(), std::vector<std::string>{"clip.mp4"});
  EXPECT_EQ(sha256OfFile(dir_ / "clip.mp4"), generatedSha256(size));
  // The resumed request starts at byte 1048576, the size of the partial file, since offsets count
  // from 0.
  EXPECT_EQ(rangesAsked("/" + path), (std::vector<std::string>{"", "bytes=" + std::to_string(kMiB) + "-"}));
  const auto tasks = await(queue().loadTasks());
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0].progress, 100);
  EXPECT_EQ(tasks[0].status, S::complete);
}

// Nobody calls resume here. The connection breaks once at 2 MiB, and the quick() tuning leaves
// room for another attempt after a short delay, which asks for "bytes=2097152-".
TEST_F(DownloadResume, ADroppedConnectionIsRetriedFromWhereItBroke) {
  const std::int64_t size = 3 * kMiB;
  const std::string path = generatedPath(size);
  const std::string id = enqueue(path + "?drop_at=" + std::to_string(2 * kMiB), "clip.mp4",
                                 [&](DownloadRequest& r) { r.expectedSize = size; });
  ASSERT_TRUE(waitForStatus(id, S::complete));
  EXPECT_EQ(sha256OfFile(dir_ / "clip.mp4"), generatedSha256(size));
  EXPECT_EQ(rangesAsked("/" + path), (std::vector<std::string>{"", "bytes=" + std::to_string(2 * kMiB) + "-"}));
}

// The server holds after a single byte. Once the pause has ended the writing, the test fills the
// partial file itself, so on resume there is nothing left to fetch and the queue must still finish
// the task.
TEST_F(DownloadResume, APartialFileThatIsAlreadyWholeIsCheckedAndMovedIntoPlace) {
  const std::int64_t size = kMiB;
  const std::string id = enqueue(generatedPath(size) + "?hold_at=1", "a.bin");
  ASSERT_TRUE(waitForBytes(id, 1));
  await(queue().pause(id));
  // Meanwhile the whole file has arrived by other means.
  const auto partial = dir_ / files().at(0);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the resume reads the file.
  std::ofstream(partial, std::ios::binary | std::ios::trunc) << devserver::generatedBytes(0, 0, size);
  await(queue().resume(id));
  ASSERT_TRUE(waitForStatus(id, S::complete));
  EXPECT_EQ(sha256OfFile(dir_ / "a.bin"), generatedSha256(size));
}

// The program killed mid-transfer (the queue dropped after the first progress, with no word to
// its task table), then started again on the same table while the file changed on the server.
// The server, like many, ignores If-Range: a Range request gets a piece of the file as it is now.
class DownloadKilledMidway : public DownloadFixture {
 protected:
  static constexpr std::int64_t kSize = 2 * kMiB;
  static constexpr std::int64_t kHoldAt = kMiB;

  // Answers with the pattern of `version`, tagged by it unless `tagged` is off; the first whole
  // reply stops at kHoldAt and waits there.
  testing_support::HostileServer::Script versionedFile() {
    return [this](testing_support::HostileServer::Connection& c, const std::string& request) {
      // The version is read anew for each request, so a reply shows the file as it stands at that
      // moment.
      const std::string bytes = devserver::generatedBytes(version.load(), 0, kSize);
      const std::string tag = tagged ? "ETag: \"v" + std::to_string(version.load()) + "\"\r\n" : "";
      const auto range = headerOf(request, "Range");
      if (range && range->starts_with("bytes=")) {
        // For "bytes=1048576-" this skips six characters and stops at the dash, giving 1048576.
        const std::int64_t from = std::stoll(range->substr(6));
        // With that offset the reply says "bytes 1048576-2097151/2097152": the end is inclusive,
        // hence kSize - 1, and the length is the remaining 1048576 bytes.
        c.send("HTTP/1.1 206 Partial Content\r\n" + tag + "Content-Range: bytes " + std::to_string(from) + "-" +
               std::to_string(kSize - 1) + "/" + std::to_string(kSize) + "\r\nContent-Length: " + std::to_string(kSize - from) +
               "\r\nConnection: close\r\n\r\n" + bytes.substr(static_cast<std::size_t>(from)));
        return;
      }
      const std::string head = "HTTP/1.1 200 OK\r\n" + tag + "Content-Length: " + std::to_string(kSize) + "\r\nConnection: close\r\n\r\n";
      // exchange() returns true once and clears the flag in the same step, so only one whole reply
      // is held and later ones run through.
      if (holding.exchange(false)) {
        // The head promises 2 MiB but only half is sent. The pause keeps the connection open, so
        // the client sees a slow transfer and not a broken one.
        if (c.send(head + bytes.substr(0, kHoldAt))) c.pause(std::chrono::seconds(30));
        return;
      }
      c.send(head + bytes);
    };
  }
  static std::optional<std::string> headerOf(const std::string& request, const std::string& name) {
    // The line break in front ties the match to the start of a header line, so looking for "Range"
    // does not find "If-Range". The name must be spelled exactly as sent.
    const auto at = request.find("\r\n" + name + ": ");
    if (at == std::string::npos) return std::nullopt;
    // 4 covers the line break before the name and the colon and space after it.
    const auto start = at + name.size() + 4;
    return request.substr(start, request.find("\r\n", start) - start);
  }

  // Starts the download, drops the queue once the held part is in, and starts it again after the
  // file changed.
  std::string killAndRestart(testing_support::HostileServer& server) {
    // No checksum or size is given, so the request itself offers nothing to tell the old file from
    // the new one.
    auto id = await(queue().enqueue(DownloadRequest{.url = server.url("/clip.mp4"), .savedDir = dir_, .fileName = "clip.mp4"}));
    EXPECT_TRUE(id);
    EXPECT_TRUE(waitForBytes(id.value_or(""), kHoldAt));
    // The order matters: the old queue goes first, then the file changes, and only then does a new
    // queue open the table. Built any earlier, the new queue could still be served version 0.
    queue_.reset();
    version = 1;
    // Called for its effect: it builds a queue on the same table, which takes up the unfinished
    // task without a resume().
    queue();
    return id.value_or("");
  }

  // The test changes the version while the server may be answering, so the values that change
  // during a run are atomic; tagged is set before the server exists.
  std::atomic<int> version{0};
  std::atomic<bool> holding{true};
  bool tagged = true;
};

// Three requests are expected: the whole file cut off at 1 MiB, the rest on condition of tag "v0",
// and the whole file again once the piece turns out to be tagged "v1". The checksum is that of
// version 1 alone, so a first half of version 0 would fail it.
TEST_F(DownloadKilledMidway, AFileThatChangedMeanwhileIsFetchedAgainWholeNeverJoinedToTheOldPart) {
  testing_support::HostileServer server(versionedFile());
  const std::string id = killAndRestart(server);
  ASSERT_TRUE(waitForStatus(id, S::complete)) << last(id)->error;
  EXPECT_EQ(sha256OfFile(dir_ / "clip.mp4"), sha256Of(devserver::generatedBytes(1, 0, kSize)));
  // The resume asked for the rest only if the file was still the one its part came from, and
  // when the piece that came was of another one it started again from 0.
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(headerOf(requests[1], "Range"), "bytes=" + std::to_string(kHoldAt) + "-");
  EXPECT_EQ(headerOf(requests[1], "If-Range"), "\"v0\"");
  EXPECT_EQ(headerOf(requests[2], "Range"), std::nullopt);
}

// Without an ETag the stored part cannot be tied to what the server has now, so the restart sends
// no Range at all and two requests are enough.
TEST_F(DownloadKilledMidway, APartNothingVouchesForIsThrownAwayAndTheFileFetchedFrom0) {
  tagged = false;
  testing_support::HostileServer server(versionedFile());
  const std::string id = killAndRestart(server);
  ASSERT_TRUE(waitForStatus(id, S::complete)) << last(id)->error;
  EXPECT_EQ(sha256OfFile(dir_ / "clip.mp4"), sha256Of(devserver::generatedBytes(1, 0, kSize)));
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(headerOf(requests[1], "Range"), std::nullopt);
}

// ---- The queue

class DownloadQueueing : public DownloadFixture {};

TEST_F(DownloadQueueing, RunsAtMostTheParallelLimitAndReportsProgressWithARate) {
  // This first call builds the queue and so fixes the limit; the queue() calls inside enqueue()
  // then get the same one.
  queue({.parallel = 2});
  std::vector<std::string> ids;
  for (const char* name : {"1.bin", "2.bin", "3.bin"})
    ids.push_back(enqueue(generatedPath(2 * kMiB) + "?hold_at=" + std::to_string(kMiB), name));
  // Both transfers now stand at the hold and keep their places, so the table can be read without a
  // race against their end.
  ASSERT_TRUE(waitForBytes(ids[0], kMiB));
  ASSERT_TRUE(waitForBytes(ids[1], kMiB));
  auto running = await(queue().loadTasksWithRawQuery("SELECT * FROM task WHERE status=2"));
  auto waiting = await(queue().loadTasksWithRawQuery("SELECT * FROM task WHERE status=1"));
  ASSERT_EQ(running.size(), 2u);
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting[0].taskId, ids[2]);
  // 1 MiB of 2 MiB, as a whole percentage.
  EXPECT_EQ(running[0].progress, 50);
  const bool rated = std::any_of(events_.begin(), events_.end(), [](const DownloadProgress& p) { return p.bytesPerSecond > 0; });
  EXPECT_TRUE(rated);
  EXPECT_EQ(last(ids[0])->total, std::optional<std::int64_t>(2 * kMiB));

  // A cancelled task frees its place for the waiting one and leaves nothing behind.
  await(queue().cancel(ids[0]));
  EXPECT_EQ(last(ids[0])->status, S::canceled);
  // The third download can reach its hold only if the cancelled one gave up its place.
  ASSERT_TRUE(waitForBytes(ids[2], kMiB));
  // These two are still unfinished; removing them with true also deletes their partial files, as
  // the empty folder shows.
  for (const auto& id : {ids[1], ids[2]}) await(queue().remove(id, true));
  EXPECT_TRUE(files().empty());
}

// The callback runs on another thread than the test, so the list it fills is guarded by a mutex.
// It is registered before the enqueue, or the first state would be missed.
TEST_F(DownloadQueueing, TheCallbackHearsEveryStateOnTheDownloadersThread) {
  std::mutex mutex;
  std::vector<std::pair<int, int>> heard;
  queue().registerCallback([&](const std::string&, int status, int progress) {
    std::lock_guard lock(mutex);
    heard.emplace_back(status, progress);
  });
  const std::string id = enqueue(generatedPath(kMiB), "a.bin");
  ASSERT_TRUE(waitForStatus(id, S::complete));
  std::lock_guard lock(mutex);
  // Waiting, running and complete make at least three calls. Progress may add more in between, so
  // only the first two and the last are compared.
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard.front(), std::make_pair(1, 0));
  EXPECT_EQ(heard[1].first, 2);
  EXPECT_EQ(heard.back(), std::make_pair(3, 100));
}

// The first two addresses have a scheme other than the web's; the last four names would point
// outside the folder, below it, or at no file.
TEST_F(DownloadQueueing, RefusesWhatCouldLeaveItsFolderOrTheWeb) {
  for (const auto& [address, name] : std::vector<std::pair<std::string, std::string>>{
           {"file:///etc/passwd", "a.txt"},
           {"ftp://example.test/a", "a.txt"},
           {url(generatedPath(10)), "../escape.txt"},
           {url(generatedPath(10)), "sub/a.txt"},
           {url(generatedPath(10)), ".."},
           {url(generatedPath(10)), ""}}) {
    // A refusal is an empty result, not an exception, and leaves no row in the table.
    auto id = await(queue().enqueue({.url = address, .savedDir = dir_, .fileName = name}));
    EXPECT_FALSE(id) << address << " " << name;
  }
  EXPECT_TRUE(await(queue().loadTasks()).empty());
}

TEST_F(DownloadQueueing, RawQueriesOnlyRead) {
  // This flag is the only setting in which the two requests differ, and the first query tells them
  // apart by it.
  const std::string pdf = enqueue(generatedPath(10), "a.pdf", [](DownloadRequest& r) { r.openFileFromNotification = true; });
  const std::string video = enqueue(generatedPath(10), "a.mp4");
  ASSERT_TRUE(waitForStatus(pdf, S::complete));
  ASSERT_TRUE(waitForStatus(video, S::complete));
  auto pdfs = await(queue().loadTasksWithRawQuery("SELECT * FROM task WHERE open_file_from_notification=true"));
  auto videos = await(queue().loadTasksWithRawQuery("SELECT * FROM task WHERE open_file_from_notification =false AND url NOT LIKE '%.ts'"));
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(pdfs[0].taskId, pdf);
  EXPECT_EQ(pdfs[0].filename, "a.pdf");
  EXPECT_EQ(pdfs[0].savedDir, dir_.string());
  ASSERT_EQ(videos.size(), 1u);
  EXPECT_EQ(videos[0].taskId, video);
  // The second query begins as a harmless SELECT, so looking at the first word would not be enough
  // to refuse it.
  for (const char* query : {"DELETE FROM task", "SELECT * FROM task; DELETE FROM task", "UPDATE task SET status=0"}) {
    auto refused = queue().loadTasksWithRawQuery(query);
    ASSERT_TRUE(loop_.runUntil([&] { return refused.isReady(); }));
    // The refusal travels in the future: the call itself returns normally and get() throws.
    EXPECT_THROW(refused.get(), DownloadStoreError) << query;
  }
  EXPECT_EQ(await(queue().loadTasks()).size(), 2u);
  struct stat info{};
  ASSERT_EQ(::stat(storeFile().c_str(), &info), 0);
  // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace platform::testing
