#pragma once

#include <string>

#include "app/blocs/doubt/doubt_event.h"
#include "app/models/doubts/doubt_records.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

struct DiscussionOptions {
  std::string title{};
  bool myDoubts = false;        // only the signed-in student's doubts
  std::string courseId = "-1";  // "-1": not tied to a course (the home tiles)
  bool appBar = true;           // off inside a course's tabs
};

// The doubt list of a course or of every course, with the button that opens the new-doubt form.
// It follows the app-wide doubt bloc and keeps its last list on screen while a reload runs.
class Discussion final : public engine::StatefulView, public DiscussionOptions {
 public:
  explicit Discussion(DiscussionOptions options) : DiscussionOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

// One doubt; tapping it opens its comment thread, and the student's own doubts carry a delete
// button.
class DoubtsCard final : public engine::StatelessView {
 public:
  DoubtsCard(models::DoubtData doubt, std::string userId) : doubt(std::move(doubt)), userId(std::move(userId)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  models::DoubtData doubt;
  std::string userId;
};

// The LoadDoubt of a list: start "-1", the course, and the stored student ("") or everybody.
LoadDoubt doubtListRequest(bool myDoubts, const std::string& courseId);

// A course's doubts as one of its tabs: no app bar, the tab's label as the title.
engine::ViewRef courseDoubtsTab(std::string title, bool myDoubts, std::string courseId);

}  // namespace app
