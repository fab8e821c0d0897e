/*
 * Draws the answer row of the submission question and swaps its two buttons for a single busy one
 * once the confirm callback has run.
 */
#include "app/screens/test_screen/test_submission_button.h"

#include "app/ui/buttons.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

class TestSubmissionButtonState final : public State<TestSubmissionButton> {
 public:
  ViewRef build(BuildContext& context) override {
    Views row;
    if (!isSubmitting) {
      row.push_back(Expanded({.child = SecondaryButton({.onPressed = [&context] { Navigator::of(context).pop(); }, .text = "NO"})}));
      row.push_back(SizedBox({.width = 12}));
    }
    row.push_back(Expanded({.child = PrimaryButton({.onPressed = [this] { confirm(); }, .text = isSubmitting ? "Submitting..." : "YES"})}));
    return Row({.children = std::move(row)});
  }

 private:
  void confirm() {
    if (isSubmitting) return;
    if (view().onConfirm) view().onConfirm();
    // `onConfirm` runs before this and may close the dialog, so the state is touched only while
    // still mounted; the rebuild then leaves out "NO" and its gap.
    if (mounted()) setState([this] { isSubmitting = true; });
  }

  bool isSubmitting = false;
};

}  // namespace

std::unique_ptr<StateBase> TestSubmissionButton::createState() const { return std::make_unique<TestSubmissionButtonState>(); }

}  // namespace app
