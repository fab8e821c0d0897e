// The joins of the downloader's tasks with the stored records, and the clean-up on the way.

#include <stdexcept>

#include "app/helpers/downloads/download_helper.h"
#include "app/helpers/downloads/download_list.h"
#include "app/helpers/empty_tests.h"
#include "app/storage/local_repo.h"
#include "platform/download/downloader.h"
#include "platform/zip/zip_archive.h"

namespace app {

using engine::Future;
using models::CombinedDownloadData;
using models::DownloadObject;
using platform::DownloadTask;
using platform::DownloadTaskStatus;
namespace fs = std::filesystem;

namespace {

// For steps that cannot go on without a downloader; listing tasks uses tasksOf, which treats a
// missing one as having no tasks.
std::shared_ptr<platform::Downloader> requireDownloader() {
  auto downloader = platform::installedDownloader();
  if (!downloader) throw std::runtime_error("Downloads are not available");
  return downloader;
}

Future<std::vector<DownloadTask>> tasksOf(const char* query) {
  auto downloader = platform::installedDownloader();
  if (!downloader) co_return std::vector<DownloadTask>{};
  co_return co_await downloader->loadTasksWithRawQuery(query);
}

// An undefined status counts as failed too, so such a task is cleaned up like a canceled one.
bool failed(DownloadTaskStatus status) {
  return status == DownloadTaskStatus::failed || status == DownloadTaskStatus::undefined || status == DownloadTaskStatus::canceled;
}

}  // namespace

Future<void> DownloadHelper::handleFailedDownloads(ReloadList reload, DownloadTask task, std::optional<DownloadObject> record,
                                                   std::optional<bool> flag) {
  // The flag has three states: absent and true both let the task stay, and only a stored false
  // marks it as failed. A running task with a record and a false flag is therefore removed.
  if (record && !failed(task.status) && flag != false) co_return;
  // The task goes before the record, so if this throws, the record is still stored and the next
  // build can try again.
  co_await requireDownloader()->remove(task.taskId, true);
  if (!record) co_return;
  const bool video = record->type == "VIDEO";
  if (video)
    co_await DownloadList().removeVideo(record->id);
  else
    co_await DownloadList().removePdf(record->id);
  // Called after the record is gone, so a reload reads the shortened list. An empty function would
  // throw when called, hence the test.
  if (reload) reload(video ? "VIDEO" : "PDF");
}

Future<DownloadObject> DownloadHelper::handleQuorvelDownloads(DownloadObject record, DownloadTask task, std::optional<bool> flag) {
  const bool finished = task.status == DownloadTaskStatus::complete || task.progress == 100 || flag == true;
  // A filled playlist path is the sign that the archive was unpacked before, which makes repeated
  // builds return here.
  if (!finished || !UIHelper::isStringNOE(record.m3u8Path)) co_return record;
  try {
    const auto directory = getLocalDirectory();
    if (!directory) co_return record;
    const auto folder = quorvelFolder(*directory, record.id);
    if (!folder) co_return record;
    std::error_code ignored;
    // Clears what an earlier attempt left behind, so old segments do not mix with new ones. The
    // error_code form keeps a failed delete from throwing.
    fs::remove_all(*folder, ignored);
    auto extraction = co_await platform::extractZipInBackground(record.savedPath, *folder);
    DownloadObject unpacked = record;
    // If the archive holds several playlists, the last one listed wins.
    for (const auto& entry : extraction.extracted)
      if (entry.size() >= 5 && entry.ends_with(".m3u8")) unpacked.m3u8Path = (*folder / entry).string();
    if (UIHelper::isStringNOE(unpacked.m3u8Path)) co_return record;
    // The playlist is rewritten before its path is stored. If either step throws, the path is not
    // handed out and the original record is returned.
    QuorvelDownloadHelper::createLocalM3U8(*unpacked.m3u8Path, unpacked.quorvelVersion);
    co_await downloads_card::updateLocalData(unpacked);
    // updateLocalData works on its own copy and marks the stored twin, so the record returned here
    // has to be marked separately.
    unpacked.markAsComplete();
    co_return unpacked;
  } catch (...) {
  }
  co_return record;
}

Future<std::map<std::string, CombinedDownloadData>> DownloadHelper::createPdfListForBuild(ReloadList reload) {
  auto records = co_await DownloadList().getDownloadedpdfData();
  auto tasks = co_await tasksOf(pdfTaskQuery);
  std::map<std::string, CombinedDownloadData> result;
  for (auto& task : tasks) {
    // Tasks and records meet by address: the task's url must equal the record's download link
    // exactly.
    auto found = records.find(task.url);
    auto flag = co_await storage::LocalRepo::getDownloadStatus(task.taskId);
    if (found == records.end()) {
      co_await handleFailedDownloads(reload, task, std::nullopt, flag);
      continue;
    }
    // Awaited, so a failed removal ends the whole build with that error; the video build does not
    // wait for its clean-ups.
    co_await handleFailedDownloads(reload, task, found->second, flag);
    // An absent flag is joined as false, although the clean-up above does not take absence for a
    // failure.
    result.insert_or_assign(task.url, CombinedDownloadData{task, found->second, flag.value_or(false)});
  }
  co_return result;
}

Future<std::map<std::string, CombinedDownloadData>> DownloadHelper::createVideoListForBuild(ReloadList reload) {
  auto records = co_await DownloadList().getDownloadedVideosData();
  auto tasks = co_await tasksOf(videoTaskQuery);
  std::map<std::string, CombinedDownloadData> result;
  for (auto& task : tasks) {
    auto found = records.find(task.url);
    auto flag = co_await storage::LocalRepo::getDownloadStatus(task.taskId);
    if (found == records.end()) {
      handleFailedDownloads(reload, task, std::nullopt, flag).ignore();
      continue;
    }
    // Not awaited: the build neither waits for the removal nor fails with it.
    handleFailedDownloads(reload, task, found->second, flag).ignore();
    // A copy, because unpacking may answer a changed record while the map keeps the one that was
    // read.
    DownloadObject record = found->second;
    if (record.isZip()) record = co_await handleQuorvelDownloads(std::move(record), task, flag);
    result.insert_or_assign(task.url, CombinedDownloadData{task, std::move(record), flag.value_or(false)});
  }
  co_return result;
}

}  // namespace app
