#pragma once

#include "app/helpers/downloads/download_helper.h"
#include "app/models/downloads/download_object.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// One download's card: thumbnail, name, delete, progress with pause and resume; a tap opens a
// finished download.
class DownloadTile final : public engine::StatefulView {
 public:
  DownloadTile(models::CombinedDownloadData data, DownloadContentType contentType) : data(std::move(data)), contentType(contentType) {}
  models::CombinedDownloadData data;
  DownloadContentType contentType;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// "Are you sure you want to remove this download?" with "Cancel" and "Delete".
class RemoveDownloadDialog final : public engine::StatelessView {
 public:
  RemoveDownloadDialog(platform::DownloadTask downloadTask, models::DownloadObject downloadObject, bool isZipDownload)
      : downloadTask(std::move(downloadTask)), downloadObject(std::move(downloadObject)), isZipDownload(isZipDownload) {}
  platform::DownloadTask downloadTask;
  models::DownloadObject downloadObject;
  bool isZipDownload;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
