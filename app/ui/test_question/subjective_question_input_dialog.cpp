/*
 * Lets the student type an answer and hands it to the attempt as if it were a selected option. The
 * text field starts from the answer given in the options, and edits stay in the dialog's
 * controller until Save. Save wraps the text in an option, sends it to the test paper bloc, marks
 * the question as attempted and closes the dialog; Cancel closes it without sending either event.
 */
#include "app/ui/test_question/subjective_question_input_dialog.h"

#include <nlohmann/json.hpp>

#include "app/blocs/is_attempted/is_attempted_bloc.h"
#include "app/blocs/test_paper/test_paper_bloc.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/ui/buttons.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Matches ASCII letters only, so digits, signs and separators pass. It also matches the "e" of an
// exponent, so "1e5" cannot be typed as a number.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

class SubjectiveQuestionInputDialogState final : public State<SubjectiveQuestionInputDialog> {
 public:
  // Done once and not in build, where each rebuild would overwrite what the student has typed.
  void initState() override { answer_.setText(view().answer); }

  ViewRef build(BuildContext&) override {
    const bool letters = view().lettersAllowed;
    TextFieldOptions field{.controller = &answer_,
                           .decoration = {.hintText = "Write your answer", .enabledBorder = BorderSide{.color = Color(0xFFBDBDBD)}},
                           .keyboardType = letters ? TextInputType::multiline : TextInputType::signedDecimal,
                           .autofocus = true,
                           .maxLines = 25,
                           .minLines = 6,
                           .onSubmitted = [this](const std::string&) { UIHelper::hideKeyboard(context()); }};
    // The keyboard type only suggests a layout; pasted text or a hardware keyboard can still bring
    // letters, so the formatter refuses them.
    if (!letters) field.inputFormatters = {TextInputFormatters::deny(isLetter)};
    return Dialog({.backgroundColor = Colors::white,
                   .borderRadius = BorderRadius::circular(12),
                   .child = Padding({.padding = EdgeInsets::all(16),
                                     .child = Column({.mainAxisSize = MainAxisSize::min,
                                                      .children = {
                                                          TextField(std::move(field)),
                                                          SizedBox({.height = 16}),
                                                          Row({.children = {
                                                                   Expanded({.child = PrimaryButton({.onPressed = [this] { Navigator::of(context()).pop(); },
                                                                                                     .text = "Cancel",
                                                                                                     .color = Color(0xFF9E9E9E)})}),
                                                                   SizedBox({.width = 12}),
                                                                   Expanded({.child = PrimaryButton({.onPressed = [this] { save(); },
                                                                                                     .text = "Save",
                                                                                                     .color = Color(0xFF009967)})}),
                                                               }}),
                                                      }})})});
  }

 private:
  void save() {
    const std::string text = answer_.text();
    // Nothing is sent and the dialog stays open, so an answer given earlier is left as it was.
    if (UIHelper::isStringNOE(text)) return;
    // The page index counts from 0 but both events carry a number from 1: the question on page 0
    // is sent as 1.
    const std::int64_t number = view().index + 1;
    models::Option typed;
    // Both fields hold the same JSON string. A numeric answer is not converted: "-2.50" stays that
    // text, with its last zero.
    typed.option = typed.optionval = models::JsonValue(models::Json(text));
    typed.optionImage = "";
    typed.optionNumber = 2;
    typed.selected = true;
    typed.isTypedAnswer = true;
    // The option goes out before the attempted mark, and both carry the same question number. Both
    // blocs must be reachable from the dialog's own context.
    context().read<TestPaperBloc>().add(UpdateOptionEvent{number, 2, true, 2, typed, view().answerPaper});
    context().read<IsAttemptedBloc>().add(MarkQuestionAsAttempted{number, true});
    UIHelper::hideKeyboard(context());
    // Comes last because the steps above still use the dialog's context.
    Navigator::of(context()).pop();
  }

  TextEditingController answer_;
};

}  // namespace

std::unique_ptr<StateBase> SubjectiveQuestionInputDialog::createState() const {
  return std::make_unique<SubjectiveQuestionInputDialogState>();
}

void showSubjectiveQuestionInputDialog(BuildContext& context, SubjectiveQuestionInputDialogOptions options) {
  // The builder holds its own copy of the options, since it can run after the caller's are gone.
  showDialog(context, ShowDialogOptions{.builder = [options](BuildContext&) -> ViewRef {
                                          return std::make_shared<SubjectiveQuestionInputDialog>(options);
                                        },
                                        .barrierDismissible = true})
      .ignore();
}

}  // namespace app
