/*
 * Puts a test's instructions between the student and its question paper: title, figures, a web
 * view of the terms, an agreement box and a button. The state decides on the terms URL. When there
 * is one, a press of the button opens the paper, provided the box is ticked; when there is none,
 * the page stays blank and the paper opens by itself after a frame. Both ways end in openPaper(),
 * which lets one opening through per state.
 */
#include "app/screens/omr_test/omr_test_terms.h"

#include "app/helpers/empty_tests.h"
#include "app/screens/omr_test/omr_question_paper_screen.h"
#include "app/screens/omr_test/omr_submitted_dialog.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/web/my_web_view.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr Color kAccent = 0xFFFEA900;
constexpr Color kGrey = 0xFF9E9E9E;

const char* const kAgreement =
    "I have read and understood the instruction.I agree that in case of not adhering to the instructions. I Shall be "
    "liable to debarried from this test and/or disciplinary action which may include ban from future tests.";

// Returns an Expanded, so it has to be a direct child of a Row or Column; the three figures in the
// row below share its width equally.
ViewRef figure(const char* icon, std::string text) {
  return Expanded({.child = Column({.children = {Icon(IconData{0, "MaterialIcons", icon}, {.size = 26, .color = kGrey}), SizedBox({.height = 4}),
                                                 Text(std::move(text), {.style = TextStyle{.fontSize = 13}, .textAlign = TextAlign::center})}})});
}

class OMRTestTermsState final : public State<OMRTestTerms> {
 public:
  void initState() override {
    // The opening waits for the end of a frame because initState runs while the view is still
    // being put in place, too early to navigate from it.
    if (UIHelper::isStringNOE(view().termsUrl)) addPostFrameCallback([this] { openPaper(); });
  }

  ViewRef build(BuildContext&) override {
    const auto& test = *view().test;
    // The same test as in initState, so the blank page shows in just the case where the paper
    // opens without a press. The two conditions must stay alike.
    if (UIHelper::isStringNOE(view().termsUrl)) return CustomScaffold({.body = SizedBox::shrink(), .backgroundColor = Colors::white});
    // Of these rows only the web view is expanded, so it gets the height the others leave and the
    // agreement and button stay in view below it.
    Views rows{Padding({.padding = EdgeInsets::symmetric(16, 10),
                        .child = Text(test.title, {.style = TextStyle{.fontSize = 18, .fontWeight = FontWeight::bold}})}),
               Padding({.padding = EdgeInsets::symmetric(16, 2), .child = Text("Instruction", {.style = TextStyle{.fontSize = 15}})}),
               Padding({.padding = EdgeInsets::symmetric(16, 10),
                        .child = Row({.children = {figure("help_outline", test.questions + " Questions(s)"),
                                                   figure("access_time", test.time + " Minutes(s)"),
                                                   figure("star_border", test.marks + " Marks")}})}),
               Expanded({.child = std::make_shared<MyWebView>(view().termsUrl, MyWebViewOptions{.showAppBar = false, .horizontalPadding = 0})}),
               Padding({.padding = EdgeInsets::symmetric(8, 4),
                        .child = Row({.crossAxisAlignment = CrossAxisAlignment::start,
                                      .children = {Checkbox({.key = ValueKey<std::string>("omr-terms-agree"),
                                                             .value = agreed_,
                                                             .onChanged = [this](bool value) { setState([&] { agreed_ = value; }); },
                                                             .activeColor = kAccent}),
                                                   Expanded({.child = Text(kAgreement, {.style = TextStyle{.fontSize = 12}})})}})}),
               Padding({.padding = EdgeInsets::all(12),
                        .child = PrimaryButton({.onPressed = [this] {
                                                  // The button keeps its handler while the box is
                                                  // unticked; the press then does nothing, and only
                                                  // the grey colour tells the student so. Ticking
                                                  // calls setState, which rebuilds the button in the
                                                  // accent colour.
                                                  if (agreed_) openPaper();
                                                },
                                                .text = "Attempt Test",
                                                .isFullWidth = true,
                                                .color = agreed_ ? kAccent : kGrey})})};
    return CustomScaffold({.body = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(rows)}),
                           .backgroundColor = Colors::white});
  }

 private:
  void openPaper() {
    // The post-frame callback can come after the page has gone, hence mounted(). The flag is set
    // before the navigation starts, so a quick second press finds it true and returns.
    if (opened_ || !mounted()) return;
    opened_ = true;
    const auto& terms = view();
    openOmrQuestionPaper(context(), std::make_shared<OmrQuestionPaperScreen>(terms.resume, terms.reattempt, terms.test, terms.solutionUrl),
                         true);
  }

  bool agreed_ = false;
  bool opened_ = false;
};

}  // namespace

std::unique_ptr<StateBase> OMRTestTerms::createState() const { return std::make_unique<OMRTestTermsState>(); }

}  // namespace app
