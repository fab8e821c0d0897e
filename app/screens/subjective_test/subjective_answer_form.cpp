/*
 * Collects a student's answer to a PDF or text test and sends it. The form state reads and writes
 * a SubjectiveAnswerDraft it shares with its owner, so the picked file and typed text outlast a
 * rebuild of the form. "Submit" starts a detached coroutine that checks the deadline and the
 * input, uploads the sheet if the test wants one, posts the answer and, once it is accepted, asks
 * the attempt bloc to reload. Input problems travel as AnswerRefused to a handler of their own,
 * apart from other errors, and an open loader is closed after either outcome.
 */
#include "app/screens/subjective_test/subjective_answer_form.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/api/network_helper.h"
#include "app/blocs/subjective_test_attempt/subjective_test_attempt_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/bucket_file_upload_helper.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/helpers/test_series_rules.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/helpers/ui_helper_progress.h"
#include "app/storage/local_repo.h"
#include "app/ui/buttons.h"
#include "engine/core/event_loop.h"
#include "engine/widgets/widgets.h"
#include "platform/pickers/document_picker.h"

using namespace engine;

namespace app {

using test_series::text;

namespace {

// An input the student must fix before anything is sent.
class AnswerRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

ViewRef box(TextEditingController& controller, const std::string& hint, Key key) {
  return TextField({.key = std::move(key),
                    .controller = &controller,
                    .decoration = {.hintText = hint, .enabledBorder = BorderSide{.color = Color(0xFFBDBDBD)}},
                    .keyboardType = TextInputType::multiline,
                    .textInputAction = TextInputAction::newline,
                    .maxLines = 8,
                    .minLines = 5});
}

ViewRef heading(const std::string& label) {
  return Text(label, {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::w600}});
}

class SubjectiveAnswerFormState final : public State<SubjectiveAnswerForm> {
 public:
  ViewRef build(BuildContext& context) override {
    auto& draft = *view().draft;
    Views column;
    // A response type other than text gets the file picker, matching isPdf in
    // submitSubjectiveAnswer(). The two tests must stay in step, or the form would collect one
    // kind of answer while the submission demands the other.
    if (view().test.responseType == models::SubjectiveTestResponseType::text) {
      column = {heading("Solution"), SizedBox({.height = 8}),
                box(draft.solution, "Type your solution here...", ValueKey<std::string>("subjective-solution"))};
    } else {
      column = {heading("Upload Answer Sheet"),
                Text("* Suggested file format : pdf", {.style = TextStyle{.color = Color(0xFF8E8E93), .fontSize = 12}}),
                SizedBox({.height = 8}),
                SecondaryButton({.onPressed = [this, &context] { selectFile(context); }, .text = "Select File"})};
      if (!draft.fileName.empty())
        column.push_back(Text(draft.fileName, {.style = TextStyle{.fontWeight = FontWeight::bold}}));
    }
    column.push_back(SizedBox({.height = 16}));
    column.push_back(heading("Remarks (Optional)"));
    column.push_back(SizedBox({.height = 8}));
    column.push_back(box(draft.remarks, "Write here...", ValueKey<std::string>("subjective-remarks")));
    column.push_back(SizedBox({.height = 16}));
    // The coroutine takes the test and the draft pointer by value, so its copies stay valid if
    // this form is rebuilt or removed while the answer is being sent.
    column.push_back(PrimaryButton({.onPressed = [this, &context] { submitSubjectiveAnswer(context, view().test, view().draft).detach(); },
                                    .text = "Submit",
                                    .isFullWidth = true}));
    return Padding({.padding = EdgeInsets::all(12),
                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)})});
  }

 private:
  void selectFile(BuildContext& context) {
    // The deadline is checked before the picker opens and again on submission, since it can pass
    // while the student is choosing a file.
    if (!canAttempt(context, view().test.enddatetime)) return;
    _pickFile(context).detach();
  }

  Future<void> _pickFile(BuildContext& context) {
    auto picker = platform::installedDocumentPicker();
    std::optional<std::filesystem::path> file;
    if (picker) file = co_await picker->pickDocument(platform::DocumentKind::pdf);
    // The form may be gone by the time the picker returns, so this check comes before the message
    // and setState(). Without an installed picker, file stays empty and ends in the same message
    // as a pick that returned nothing.
    if (!mounted()) co_return;
    if (!file) {
      UIHelper::showMessage(context, "No file selected");
      co_return;
    }
    setState([&] {
      const std::string path = file->string();
      view().draft->file = *file;
      // Keeps what follows the last slash: in "/tmp/a/sheet.pdf" that slash is at index 6, so the
      // name starts at 7 and is "sheet.pdf". Without a slash, npos + 1 wraps to 0 and the whole
      // path is kept.
      view().draft->fileName = path.substr(path.find_last_of('/') + 1);
    });
  }
};

// How far the sheet has gone, for the loader.
std::string sentText(platform::HttpProgress progress) {
  // Integer division rounds down: 512 of 2048 bytes gives 51200 / 2048, shown as 25%. The lower
  // bound of 1 avoids dividing by zero when the total is reported as 0.
  return "Uploading " + std::to_string(progress.sent * 100 / std::max<std::uint64_t>(progress.total, 1)) + "%";
}

// Needs draft.file to be set, which the caller checks first. The callback shares ownership of
// progress, so the notifier lives as long as the upload can report to it. An empty address counts
// as a failed upload and is thrown, so no PDF answer is posted without its link.
Future<std::string> uploadSheet(BuildContext& context, const SubjectiveAnswerDraft& draft,
                                std::shared_ptr<ValueNotifier<std::string>> progress) {
  UploadOptions options{.filePathPrefix = FlavorConfig::instance().alias + "/",
                        .onProgress = [progress](platform::HttpProgress sent) { progress->setValue(sentText(sent)); }};
  std::string address = co_await BucketFileUploadHelper::uploadFile(context, *draft.file, Mime::pdf, std::move(options));
  if (address.empty()) throw AnswerRefused("Error while uploading");
  co_return address;
}

}  // namespace

std::unique_ptr<StateBase> SubjectiveAnswerForm::createState() const { return std::make_unique<SubjectiveAnswerFormState>(); }

bool canAttempt(BuildContext& context, const std::optional<std::chrono::system_clock::time_point>& end) {
  // A test without an end stays open. The comparison is strict, so an attempt at exactly the end
  // time still passes.
  if (end && *end < EventLoop::current().wallNow()) {
    UIHelper::showMessage(context, "Test has ended");
    return false;
  }
  return true;
}

void showRefusal(BuildContext& context, const std::string& text) { UIHelper::showMessage(context, "Exception: " + text); }

Future<void> submitSubjectiveAnswer(BuildContext& context, models::TestPDFData test, std::shared_ptr<SubjectiveAnswerDraft> draft) {
  if (!canAttempt(context, test.enddatetime)) co_return;
  const bool isPdf = test.responseType != models::SubjectiveTestResponseType::text;
  // Stays empty until a loader is shown, so the close at the end is skipped when the input is
  // refused before that.
  RouteRef loader;
  try {
    std::string link;
    if (isPdf) {
      if (UIHelper::isStringNOE(draft->fileName) || !draft->file) throw AnswerRefused("Please select a file");
      if (auto refusal = BucketFileUploadHelper::refusalOf(*draft->file)) throw AnswerRefused(*refusal);
      auto progress = std::make_shared<ValueNotifier<std::string>>();
      loader = UIHelper::showLoaderDialog(context, progress);
      link = co_await uploadSheet(context, *draft, progress);
    } else if (UIHelper::isStringNOE(draft->solution.text())) {
      throw AnswerRefused("Please enter your solution");
    }
    // A PDF answer still has the loader from its upload; this opens one for a text answer.
    if (!loader) loader = UIHelper::showLoaderDialog(context);
    const std::string userId = co_await storage::LocalRepo().getUserId();
    // Exactly one of the two response fields is filled: a text test sends an empty link, a PDF
    // test an empty text.
    models::Json body{{"test_id", text(test.id)},
                      {"userid", userId},
                      {"response_pdf_link", link},
                      {"response_text", isPdf ? std::string() : draft->solution.text()},
                      {"remarks", draft->remarks.text()}};
    auto reply = co_await NetworkHelper().postSubjectiveTestAnswer(std::move(body));
    // The screen may have closed during the request; the reply is then dropped without a message
    // or a reload.
    if (context.mounted()) {
      UIHelper::showMessage(context, reply.message);
      // A refused answer keeps the remarks, so the student can send them again.
      if (reply.accepted()) {
        draft->remarks.clear();
        context.read<SubjectiveTestAttemptBloc>().add(LoadSubjectiveTestAttemptEvent{text(test.id)});
      }
    }
  } catch (const AnswerRefused& refused) {
    dLog(std::string("submitAnswer - ") + refused.what());
    if (context.mounted()) showRefusal(context, refused.what());
  } catch (...) {
    const std::string error = errorText(std::current_exception());
    dLog("submitAnswer - " + error);
    if (context.mounted()) UIHelper::showMessage(context, error);
  }
  // Reached after success and after both handlers, so a failed upload or request does not leave
  // the loader over the screen.
  if (loader) UIHelper::closeRoute(*loader);
}

}  // namespace app
