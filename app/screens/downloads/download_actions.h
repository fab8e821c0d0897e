#pragma once

#include <string>

#include "app/helpers/downloads/download_helper.h"
#include "app/models/downloads/download_object.h"
#include "engine/core/future.h"
#include "engine/views/build_context.h"

// What a download card does with its download: open it in its viewer, or delete it.
namespace app::download_actions {

// Zip → the local playlist in the native player; ".mkv" → the native player; other videos →
// DownloadedVideoPlayer; PDFs → DownloadedPDFViewer. When opening fails the download is
// deleted and the error shown, except an archive while offline, which stays.
engine::Future<void> openDownloadedContent(engine::BuildContext& context, models::DownloadObject record, bool isZip,
                                           platform::DownloadTask task, DownloadContentType type);
// Removes the task with its file and the record; with `isZip`, the unpacked folder too.
engine::Future<void> onDeleteDownloadButtonPressed(engine::BuildContext& context, models::DownloadObject record,
                                                   platform::DownloadTask task, bool isZip);
engine::Future<void> deleteVideo(engine::BuildContext& context, models::DownloadObject record);
engine::Future<void> deletePdf(engine::BuildContext& context, models::DownloadObject record);
// The unpacked stream in the native player.
void playLocalM3U8(engine::BuildContext& context, const std::string& playlist);

}  // namespace app::download_actions
