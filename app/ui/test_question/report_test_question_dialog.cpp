/*
 * Builds the dialog in which a student picks one issue for a test question and sends it to the
 * back-end. The chosen text lives in the state's issue field: a tap sets it, the rebuild marks its
 * radio, and submit refuses to go on while it is empty. Sending runs as a coroutine, so the dialog
 * can be dismissed while the request is under way; the end of send allows for that.
 */
#include "app/ui/test_question/report_test_question_dialog.h"

#include <nlohmann/json.hpp>

#include "app/api/network_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/storage/local_repo.h"
#include "app/ui/buttons.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Each text is at once the label, the radio value and the "issue" value in the request, so
// rewording one also changes what the back-end receives.
constexpr const char* kIssues[] = {"Wrong Question", "Formatting Issue", "Other"};

class ReportTestQuestionDialogState final : public State<ReportTestQuestionDialog> {
 public:
  ViewRef build(BuildContext&) override {
    Views rows{Row({.children = {Icon(IconData{0, "MaterialIcons", "warning"}, {.color = Color(0xFFFFC107)}), SizedBox({.width = 8}),
                                 Text("Report", {.style = TextStyle{.fontSize = 18, .fontWeight = FontWeight::bold}})}})};
    for (const char* choice : kIssues) {
      // A copy of its own for each row: the tap handler runs long after this loop has ended, so it
      // captures the string by value.
      const std::string text = choice;
      const bool chosen = issue == text;
      // The row and its radio both end in choose, so a tap on the label works as well as one on
      // the circle.
      rows.push_back(InkWell({.onTap = [this, text] { choose(text); },
                              .child = Row({.children = {Radio<std::string>({.value = text,
                                                                              .groupValue = issue,
                                                                              .onChanged = [this](std::string value) { choose(value); }}),
                                                         Text(text, {.style = TextStyle{.color = chosen ? Colors::black : Color(0xFF616161)}})}})}));
    }
    rows.push_back(TextField({.controller = &moreInfoController,
                              .decoration = {.hintText = "More Info (Optional)", .enabledBorder = BorderSide{.color = Color(0xFFBDBDBD)}},
                              .keyboardType = TextInputType::multiline,
                              .maxLines = 5,
                              .minLines = 3}));
    rows.push_back(SizedBox({.height = 16}));
    rows.push_back(PrimaryButton({.onPressed = [this] { submit(); }, .text = "Submit", .isFullWidth = true}));
    return Dialog({.backgroundColor = Colors::white,
                   .borderRadius = BorderRadius::circular(12),
                   .child = Padding({.padding = EdgeInsets::all(20),
                                     .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                      .mainAxisSize = MainAxisSize::min,
                                                      .children = std::move(rows)})})});
  }

 private:
  void choose(const std::string& choice) {
    setState([&] { issue = choice; });
  }

  void submit() {
    // The issue stays empty until a choice is made, and no choice can set it back to empty.
    if (issue.empty()) {
      UIHelper::showMessage(context(), "Select an issue");
      return;
    }
    // Never reset, because send closes the dialog after success and failure alike; without this
    // check a second tap during the request would post the report twice.
    if (sending_) return;
    sending_ = true;
    lifetime.run([this] { return send(); }).detach();
  }

  Future<void> send() {
    // Taken before the first co_await, while the dialog is still on screen, so that the result can
    // be announced without asking for the context again.
    auto sink = UIHelper::messageSinkFor(context());
    bool reported = false;
    try {
      models::Json body = models::Json::object();
      body["user_id"] = co_await storage::LocalRepo().getUserId();
      body["test_id"] = view().testId;
      body["question_id"] = view().question.questionId;
      body["issue"] = issue;
      reported = co_await NetworkHelper().reportQuestion(std::move(body));
    } catch (...) {
      // A failure to get the user id and a failed request end the same way, with the general error
      // message.
      reported = false;
    }
    sink(reported ? "Question Reported Successfully" : "An unexpected error occurred");
    // A tap on the barrier may have closed the dialog during the request; popping without this
    // check would then act on a route that is not this dialog.
    if (mounted()) Navigator::of(context()).pop();
  }

  std::string issue;
  TextEditingController moreInfoController;
  bool sending_ = false;
};

}  // namespace

std::unique_ptr<StateBase> ReportTestQuestionDialog::createState() const { return std::make_unique<ReportTestQuestionDialogState>(); }

void showReportTestQuestionDialog(BuildContext& context, ReportTestQuestionDialogOptions options) {
  // The options are captured by value because the builder can run after this function has
  // returned.
  showDialog(context, ShowDialogOptions{.builder = [options](BuildContext&) -> ViewRef {
                                          return std::make_shared<ReportTestQuestionDialog>(options);
                                        },
                                        .barrierDismissible = true})
      .ignore();
}

}  // namespace app
