#include <utility>

#include "app/storage/local_repo.h"
#include "app/storage/store_access.h"
#include "app/storage/store_keys.h"

namespace app::storage {

using engine::Future;
using platform::WriteCompletion;

namespace {

// What a sign-out keeps of the downloads.
struct KeptDownloads {
  std::optional<std::string> videos;
  std::optional<std::string> pdfs;
  platform::TextList completed;
  std::vector<std::pair<std::string, bool>> flags;
};

Future<KeptDownloads> readDownloads() {
  auto& prefs = store::prefs();
  KeptDownloads kept;
  kept.videos = co_await prefs.getText(keys::kDownloadVideoList);
  kept.pdfs = co_await prefs.getText(keys::kDownloadPdfList);
  kept.completed = (co_await prefs.getTextList(keys::kDownloadStatus)).value_or(platform::TextList{});
  for (const auto& taskId : kept.completed)
    kept.flags.emplace_back(taskId, (co_await prefs.getBool(taskId)).value_or(false));
  co_return kept;
}

Future<void> restoreDownloads(KeptDownloads kept) {
  auto& prefs = store::prefs();
  if (kept.pdfs) co_await prefs.set(keys::kDownloadPdfList, std::move(*kept.pdfs));
  if (kept.videos) co_await prefs.set(keys::kDownloadVideoList, std::move(*kept.videos));
  co_await prefs.set(keys::kDownloadStatus, std::move(kept.completed));
  for (auto& [taskId, flag] : kept.flags) co_await prefs.set(std::move(taskId), flag);
}

Future<void> clearStore(bool clearDownloads) {
  LocalRepo repo;
  auto& prefs = store::prefs();
  co_await prefs.ready();
  auto history = co_await repo.getNotifications();
  auto userId = co_await repo.getUserId();
  std::optional<KeptDownloads> downloads;
  if (!clearDownloads) downloads = co_await readDownloads();

  co_await prefs.clear(WriteCompletion::saved);

  if (!history.empty()) {
    // Re-adding stamps each entry with the time of the sign-out and counts it as unseen.
    for (auto& notification : history) co_await repo.addNotification(std::move(notification));
    repo.setLastLoginUserId(std::move(userId));
  }
  if (downloads) co_await restoreDownloads(std::move(*downloads));
}

}  // namespace

Future<void> LocalRepo::clearData(bool clearDownloads) {
  // A list whose text is still being made would land after the clear: those writes go first.
  co_await store::serializer().idle();
  // Holds the turn of the download list, so that a download finishing during the sign-out is
  // recorded after the list has been carried over instead of being overwritten by it.
  co_await store::serializer().run<void>(keys::kDownloadStatus,
                                         [clearDownloads] { return clearStore(clearDownloads); });
}

}  // namespace app::storage
