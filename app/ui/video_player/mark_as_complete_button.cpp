/*
 * Draws a chip that flips a paid course's video between complete and incomplete. The label comes
 * from local storage, read when the state starts and again on view updates. A tap sends the change
 * to the back-end, stores the ids it answers and then rereads storage, so the label changes only
 * after both steps succeed.
 */
#include "app/ui/video_player/mark_as_complete_button.h"

#include <nlohmann/json.hpp>

#include "app/api/network_helper.h"
#include "app/blocs/folder_content/sub_folder_content_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/catalogue/carried_value.h"
#include "app/storage/local_repo.h"
#include "app/ui/video_player/player_action_chip.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

class MarkAsCompleteButtonState final : public State<MarkAsCompleteButton> {
 public:
  void initState() override { readStoredMark(); }
  void didUpdateView(const MarkAsCompleteButton&) override { readStoredMark(); }
  void dispose() override { alive_.reset(); }

  ViewRef build(BuildContext&) override {
    // Only the exact text "1" counts as paid; any other value yields an empty box.
    if (models::textOrBlank(view().course.isPaid) != "1") return SizedBox::shrink();
    // While the stored list is still being read the button offers the undo, as the list is
    // most often there.
    const bool complete = completed_.value_or(true);
    return buildActionWidget(FlavorConfig::instance().playerThemeConfig,
                             complete ? PlayerActionType::markAsInComplete : PlayerActionType::markAsComplete,
                             [this] { toggle(); }, complete ? "Mark as incomplete" : "Mark as complete");
  }

 private:
  void readStoredMark() {
    // The read can finish after this state is destroyed, so the callback tests the weak pointer
    // before it calls mounted(), which itself needs a living object. A failed read leaves
    // completed_ as it was.
    std::weak_ptr<bool> alive = alive_;
    storage::LocalRepo::getVideoWatchHistoryById(models::textOrBlank(view().course.id), models::textOrBlank(view().contentItem.id))
        .then([this, alive](bool stored) {
          if (!alive.expired() && mounted()) setState([this, stored] { completed_ = stored; });
        }, [](std::exception_ptr) {});
  }

  void toggle() {
    const auto& course = view().course;
    const std::string courseId = models::textOrBlank(course.id);
    models::Json fields{{"item_id", courseId},
                        {"item_type", models::textOrBlank(course.folderWiseCourse) == "1" ? "10" : "1"},
                        {"video_id", models::textOrBlank(view().contentItem.id)}};
    // The lambda captures nothing and takes its arguments by value: the coroutine's frame then
    // owns them across each co_await, after toggle() has returned and the lambda object is gone.
    auto run = [](std::string courseId, models::Json fields) -> Future<void> {
      auto ids = co_await NetworkHelper().markVideoAsComplete(std::move(fields));
      co_await storage::LocalRepo::toggleVideoCompletion(std::move(courseId), std::move(ids));
    };
    const bool folderCourse = models::textOrBlank(course.folderWiseCourse) == "1";
    std::weak_ptr<bool> alive = alive_;
    run(courseId, std::move(fields)).then([this, alive, folderCourse] {
      // The order matters: expired() must come first, as mounted() and context() go through
      // `this`.
      if (alive.expired() || !mounted()) return;
      readStoredMark();
      // The folder lists show the marks too.
      if (auto* lists = folderCourse ? context().maybeRead<SubFolderContentBloc>() : nullptr) lists->add(ReloadWatchHistory{});
    }, [this, alive](std::exception_ptr) {
      if (!alive.expired() && mounted()) UIHelper::showMessage(context(), "Encountered unexpected error");
    });
  }

  std::optional<bool> completed_;
  // The only strong reference; dispose() drops it, which expires the weak copies held by pending
  // callbacks.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<StateBase> MarkAsCompleteButton::createState() const { return std::make_unique<MarkAsCompleteButtonState>(); }

}  // namespace app
