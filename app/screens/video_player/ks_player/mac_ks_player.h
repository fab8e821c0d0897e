#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/models/config/course_remote_config.h"
#include "app/models/content/course_record_data.h"
#include "app/models/downloads/course_wise_download_data.h"
#include "app/native_player_bridge/ks_player_config.h"
#include "engine/views/geometry.h"
#include "engine/views/stateful_view.h"

namespace app {

struct MacKSPlayerOptions {
  KsPlayerConfig config;
  CourseRemoteConfig courseConfig{};
  // The actions row of the side panel, made by the player screen from the course section.
  std::function<engine::ViewRef(const CourseRemoteConfig&)> buildActions{};
  std::optional<models::CourseRecordData> item{};
  bool isDownloaded = false;
  std::optional<bool> folderWise{};
  models::CourseWiseDownloadData downloadData{};
  std::string timeLeft{};
};

// The desktop player layout: the native video view at 16:9 with a round button that can be
// dragged anywhere over the player and opens a side panel with the item's details, its actions
// and its comments or timestamps, or the PDF opened beside the video (under it in a narrow
// window).
class MacKSPlayer final : public engine::StatefulView, public MacKSPlayerOptions {
 public:
  explicit MacKSPlayer(MacKSPlayerOptions options) : MacKSPlayerOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;

  static constexpr double kButtonSize = 40;
  // The narrowest the side panel is beside the video; a window whose third is narrower shows
  // the panel under the video instead.
  static constexpr double kPanelMinWidth = 260;
  static bool panelGoesBelow(double windowWidth);
  // Where a button dragged from `start` by `moved` lands inside a player of `whole` size.
  static engine::Offset droppedButtonOffset(engine::Offset start, engine::Offset moved, engine::Size whole);
  // A timestamp's start as seconds; 0 when it is not a number.
  static double timestampSeconds(const std::string& fromTime);
};

// Seconds as a decimal number, always with a fraction ("12.0", "12.5").
std::string decimalSeconds(double seconds);

}  // namespace app
