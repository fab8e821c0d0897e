/*
 * Shows a warning button while DefaultConfig::inReviewMode() holds, and runs the dialog behind it.
 * A tap hands the button's own context to the dialog, which keeps it as `owner` so that something
 * is left to open the notice from once the dialog is gone. The dialog's state moves one way, from
 * the form to the waiting view; a timer then closes it and opens the notice. The typed reason is
 * tested for being empty and read for nothing else.
 */
#include "app/ui/comments/report_content_button.h"

#include "app/config/default_config.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/ui/buttons.h"
#include "engine/core/timer.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

const IconData warningIcon{0xe6cb, "MaterialIcons", "warning"};

// The dialog's content: the reason while editing, the waiting view while submitting.
class ReportDialog final : public StatefulView {
 public:
  // Keeps a plain pointer to the caller's context, so that context must outlive the dialog and the
  // wait after "Report".
  explicit ReportDialog(BuildContext& owner) : owner(&owner) {}
  std::unique_ptr<StateBase> createState() const override;
  BuildContext* owner;  // the page under the dialog, which shows the notice after it
};

class ReportDialogState final : public State<ReportDialog> {
 public:
  ViewRef build(BuildContext&) override {
    Views content;
    // The waiting view has no buttons, so once it shows, the viewer can neither cancel nor start a
    // second timer from here.
    if (submitting_) {
      content = {CircularProgressIndicator(), SizedBox({.height = 12}), Text("Submitting report...")};
    } else {
      content = {TextField({.key = ValueKey<std::string>("report-reason"),
                            .controller = &reason_,
                            .decoration = InputDecoration{.hintText = "Please enter your reason"},
                            .keyboardType = TextInputType::multiline}),
                 SizedBox({.height = 16}),
                 Row({.children = {Expanded({.child = std::make_shared<SecondaryButton>(SecondaryButtonOptions{
                                                 .onPressed = [this] { Navigator::of(context()).pop(); }, .text = "Cancel"})}),
                                   SizedBox({.width = 10}),
                                   Expanded({.child = std::make_shared<PrimaryButton>(PrimaryButtonOptions{
                                                 .onPressed = [this] { report(); }, .text = "Report"})})}})};
    }
    return Center(Container({.width = 320,
                             .padding = EdgeInsets::all(20),
                             .decoration = BoxDecoration{.color = Colors::white, .borderRadius = BorderRadius::circular(12)},
                             .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                              .mainAxisSize = MainAxisSize::min,
                                              .children = [&] {
                                                Views all{Text("Report Content", {.style = TextStyle{.fontSize = 18, .fontWeight = FontWeight::bold}}),
                                                          SizedBox({.height = 12})};
                                                // The title and gap stay the same in both phases;
                                                // only `content` changes. The lambda runs at once,
                                                // so moving out of this local is fine.
                                                for (auto& part : content) all.push_back(std::move(part));
                                                return all;
                                              }()})}));
  }

  // The timer's callback captures `this`, so it must not fire after the state is gone.
  void dispose() override { timer_.cancel(); }

 private:
  // Spaces count as a reason; only an empty field does nothing.
  void report() {
    if (reason_.text().empty()) return;
    setState([this] { submitting_ = true; });
    timer_ = Timer::oneShot(std::chrono::seconds(2), [this] {
      // Fetched before the pop, because the pop ends the dialog that view() and context() belong
      // to. After it, only `below` and the static notice are used.
      BuildContext& below = *view().owner;
      Navigator::of(context()).pop();
      UIHelper::showSuccessDialog(below, ReportContentButton::notice).ignore();
    });
  }

  TextEditingController reason_;
  bool submitting_ = false;
  Timer timer_;
};

std::unique_ptr<StateBase> ReportDialog::createState() const { return std::make_unique<ReportDialogState>(); }

class ReportContentButtonState final : public State<ReportContentButton> {
 public:
  ViewRef build(BuildContext& context) override {
    if (!DefaultConfig::inReviewMode()) return SizedBox::shrink();
    return IconButton({.key = ValueKey<std::string>("report-content"),
                       .onPressed = [&context] { _showReportDialog(context); },
                       .child = Icon(warningIcon, {.color = Colors::red})});
  }

 private:
  static void _showReportDialog(BuildContext& context) {
    // The builder ignores the dialog's own context and passes on the button's. A tap outside does
    // not close the dialog, so the form is left by its two buttons.
    ShowDialogOptions dialog{.builder = [&context](BuildContext&) -> ViewRef { return std::make_shared<ReportDialog>(context); },
                             .barrierDismissible = false};
    showDialog(context, std::move(dialog)).ignore();
  }
};

}  // namespace

std::unique_ptr<StateBase> ReportContentButton::createState() const { return std::make_unique<ReportContentButtonState>(); }

}  // namespace app
