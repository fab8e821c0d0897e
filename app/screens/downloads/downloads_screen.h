#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/models/downloads/course_wise_download_data.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// The downloads page opened on a tab (0 videos, 1 PDFs), after a download was started.
class DownloadsScreen final : public engine::StatelessView {
 public:
  DownloadsScreen(int tabIndex, models::CourseWiseDownloadData bucket) : tabIndex(tabIndex), bucket(std::move(bucket)) {}
  int tabIndex;
  models::CourseWiseDownloadData bucket;  // carried, not shown
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The page from the bar and the tiles; "Downloads" without a title.
class Downloads final : public engine::StatelessView {
 public:
  Downloads(int tabIndex, std::optional<models::CourseWiseDownloadData> bucket, std::optional<std::string> title)
      : tabIndex(tabIndex), bucket(std::move(bucket)), title(std::move(title)) {}
  int tabIndex;
  std::optional<models::CourseWiseDownloadData> bucket;
  std::optional<std::string> title;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// Only the videos, headed by the title, when PDF_IN_DOWNLOAD is "0"; else Videos and PDFs tabs.
class DownloadsContentScreen final : public engine::StatefulView {
 public:
  DownloadsContentScreen(int tabIndex, std::string title) : tabIndex(tabIndex), title(std::move(title)) {}
  int tabIndex;
  std::string title;
  std::unique_ptr<engine::StateBase> createState() const override;
};

class DownloadedVideos final : public engine::StatefulView {
 public:
  DownloadedVideos(bool showAppBar, std::optional<std::string> heading) : showAppBar(showAppBar), heading(std::move(heading)) {}
  bool showAppBar;
  std::optional<std::string> heading;
  std::unique_ptr<engine::StateBase> createState() const override;
};

class DownloadedPdf final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

// Lets the home shell's downloader port reach the lists and bars.
void installDownloadListsPort();

}  // namespace app
