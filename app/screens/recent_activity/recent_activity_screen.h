#pragma once

#include <memory>

#include "app/models/video/video_history_data.h"
#include "engine/views/build_context.h"
#include "engine/views/stateful_view.h"

namespace app {

// "Recent Activity": the watch history held on the device, read afresh at every build, each
// entry playing its video again.
class RecentActivityScreen final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

// Plays a history entry as any recorded item is played; `isFolderCourse` when the course's
// `folder_wise_course` is "1".
void playHistoryEntry(engine::BuildContext& context, const models::VideoHistoryData& entry);

}  // namespace app
