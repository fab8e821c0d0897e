#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/config/configuration_model.h"
#include "app/models/content/course_record_data.h"
#include "app/models/downloads/course_wise_download_data.h"
#include "app/models/video/video_player_model.h"
#include "engine/core/future.h"
#include "engine/views/stateless_view.h"

namespace app {

// Which player the row sits in: the recorded player under its video, the hosted-page player
// (whose item offers its alternative links whatever its recording type), or the native desktop
// player in its side panel, whose downloads differ (see downloadFromPlayer).
enum class ActionRowHost { recordedPlayer, hostedPagePlayer, desktopPlayer };

struct ActionRowOptions {
  models::VideoPlayerModel model;
  std::optional<models::CourseRecordData> contentItem{};
  std::optional<models::AllCourseData> course{};
  std::shared_ptr<const ConfigurationModel> configuration{};
  models::CourseWiseDownloadData bucket = models::CourseWiseDownloadData::others();
  ActionRowHost host = ActionRowHost::recordedPlayer;
  // Recorded player: the completion-hidden flag (audio items). Desktop player: a downloaded file,
  // which also has no "Download Video".
  bool hideCompletion = false;
  bool isDownloadedFile = false;
  // Runs before the quiz opens (the recorded player pauses its video).
  std::function<void()> beforeQuiz{};
};

// The chips under a recorded video: "Download Video", "View PDF", "Attempt Quiz" and the
// completion toggle, as the course section of the configuration and the item allow, in a
// horizontally scrolling row 10 px below what precedes it (in the desktop player's side panel,
// wrapped onto as many lines as the panel's width needs).
class ActionRow final : public engine::StatelessView, public ActionRowOptions {
 public:
  explicit ActionRow(ActionRowOptions options) : ActionRowOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;

  bool showsDownload() const;
  bool showsPdf() const;
  bool showsQuiz() const;
  bool showsCompletion() const;
};

// The link a download takes: the model's url, unless the recording type is "3" or "4" (any type
// in the hosted-page player) with alternative links (one: its path deciphered; several: the quality sheet's choice, none when
// it is dismissed).
engine::Future<std::optional<std::string>> getDownloadUrl(engine::BuildContext& context, ActionRowOptions options);

// "Download Video": starts the background download and stores its record, or says "Already in
// downloads", then closes the player and opens the downloads screen's videos tab.
engine::Future<void> downloadFromPlayer(engine::BuildContext& context, ActionRowOptions options);

// Every ".m3u8" of the link removed, the rest (a query) kept.
std::string withoutPlaylistSuffix(std::string link);

}  // namespace app
