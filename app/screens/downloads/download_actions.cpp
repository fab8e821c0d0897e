/*
 * Opens downloaded content in the player or viewer that fits it, and deletes downloads. Opening
 * picks the screen from the content type and the path; if that throws, the download's task and
 * record are dropped, with one exception for archives while offline. Opening failures and
 * deletions both end in one helper that removes the record and then reloads the matching cubit, so
 * the list on screen follows the stored one.
 */
#include "app/screens/downloads/download_actions.h"

#include <filesystem>

#include "app/blocs/downloads/download_cubits.h"
#include "app/helpers/downloads/download_list.h"
#include "app/helpers/error_text.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/downloads/downloaded_video_player.h"
#include "app/screens/pdf/downloaded_pdf_viewer.h"
#include "app/screens/video_player/player_targets.h"
#include "platform/connectivity/connectivity.h"
#include "platform/download/downloader.h"

namespace app::download_actions {

using engine::BuildContext;
using engine::Future;
using models::DownloadObject;
namespace fs = std::filesystem;

void playLocalM3U8(BuildContext& context, const std::string& playlist) {
  moveTo(context, KSPLayer({.isDownloaded = true, .m3u8Path = playlist}));
}

namespace {

// Reports a missing file by throwing, before a screen is pushed; openDownloadedContent catches
// this and decides what to do with the download.
void open(BuildContext& context, const DownloadObject& record, bool isZip, DownloadContentType type) {
  if (isZip) {
    // The path is optional and is tested first, since dereferencing an empty optional is
    // undefined.
    if (!record.m3u8Path || !fs::exists(*record.m3u8Path)) throw std::runtime_error("The downloaded video is not ready yet");
    playLocalM3U8(context, *record.m3u8Path);
    return;
  }
  const std::string& path = record.savedPath;
  if (!fs::exists(path)) throw std::runtime_error("The downloaded file is missing");
  if (type == DownloadContentType::video) {
    if (path.find(".mkv") != std::string::npos)
      moveTo(context, KSPLayer({.isDownloaded = true, .m3u8Path = path}));
    else
      moveTo(context, std::make_shared<DownloadedVideoPlayer>(path, record));
    return;
  }
  moveTo(context, std::make_shared<DownloadedPDFViewer>(path));
}

}  // namespace

namespace {

// The record goes from its list and the list is shown again. The cubits are app-wide, so they
// outlive the card that asked.
Future<void> dropRecord(DownloadedVideosCubit& videos, DownloadedPdfsCubit& pdfs, DownloadObject record) {
  // The record is removed before the reload; the other way round the reload could still find it. A
  // type other than "VIDEO" is handled as a PDF.
  if (record.type == "VIDEO") {
    co_await DownloadList().removeVideo(record.id);
    co_await videos.reloadDownloadedVideos();
  } else {
    co_await DownloadList().removePdf(record.id);
    co_await pdfs.reloadDownloadedPdfs();
  }
}

}  // namespace

Future<void> openDownloadedContent(BuildContext& context, DownloadObject record, bool isZip, platform::DownloadTask task,
                                   DownloadContentType type) {
  std::string failure;
  try {
    open(context, record, isZip, type);
    co_return;
  } catch (...) {
    // co_await is not allowed inside a catch handler, so the text is kept and the clean-up runs
    // after the block.
    failure = errorText(std::current_exception());
  }
  // An archive that fails to open while offline keeps its task and record. A PDF that fails
  // offline does not get this exception and goes on to the removal below.
  if (isZip && !platform::Connectivity::instance().isOnline()) {
    UIHelper::showMessage(context, "Please connect to the internet.");
    co_return;
  }
  UIHelper::showMessage(context, failure);
  // The task and the record go; the file stays, since it may still be of use.
  auto& videos = context.read<DownloadedVideosCubit>();
  // Both cubits are fetched before the co_await, so the context is not used after it.
  auto& pdfs = context.read<DownloadedPdfsCubit>();
  if (auto downloader = platform::installedDownloader()) co_await downloader->remove(task.taskId, false);
  dropRecord(videos, pdfs, std::move(record)).ignore();
}

Future<void> onDeleteDownloadButtonPressed(BuildContext& context, DownloadObject record, platform::DownloadTask task, bool isZip) {
  // As above, the context is read before the first suspension, because the card may be gone
  // afterwards.
  auto& videos = context.read<DownloadedVideosCubit>();
  auto& pdfs = context.read<DownloadedPdfsCubit>();
  if (auto downloader = platform::installedDownloader()) co_await downloader->remove(task.taskId, true);
  // The record is copied here and not moved, since its path and id are still needed below.
  dropRecord(videos, pdfs, record).ignore();
  if (isZip && record.m3u8Path)
    if (auto directory = getLocalDirectory())
      if (auto folder = quorvelFolder(*directory, record.id)) {
        // With an error_code, remove_all reports file system errors through it instead of
        // throwing, so a folder that cannot be deleted does not fail the whole action.
        std::error_code ignored;
        fs::remove_all(*folder, ignored);
      }
}

// The list is chosen by record.type inside dropRecord, here and in deletePdf alike.
Future<void> deleteVideo(BuildContext& context, DownloadObject record) {
  return dropRecord(context.read<DownloadedVideosCubit>(), context.read<DownloadedPdfsCubit>(), std::move(record));
}

Future<void> deletePdf(BuildContext& context, DownloadObject record) {
  return dropRecord(context.read<DownloadedVideosCubit>(), context.read<DownloadedPdfsCubit>(), std::move(record));
}

}  // namespace app::download_actions
