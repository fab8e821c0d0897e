/*
 * Turns three pages of picture and text by a timer, above a fixed pair of buttons. The state holds
 * the pages and one index; each tick moves the index on and rebuilds, which fades the pictures and
 * swaps the panel's texts. "Login" goes to the opening through openOpening(), while "Register"
 * builds an Opening with its own header and notice. The header in turn carries a link that
 * replaces that page with a plain Opening.
 */
#include "app/screens/onboarding/quintaveo_login_onboarding.h"

#include <array>

#include "app/helpers/asset_helper.h"
#include "app/helpers/page_route.h"
#include "app/screens/onboarding/onboarding_button.h"
#include "app/screens/opening/opening.h"
#include "engine/core/timer.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr Color blue = 0xFF165DFC;
// Sets the weight alone; colour and size come down from the span around it, so the same style fits
// any title or subtitle.
const TextStyle marked{.fontWeight = FontWeight::w600};

// One page's content. The texts are span trees rather than strings so that single phrases can be
// set in bold.
struct OnboardingData {
  TextSpan title;
  TextSpan subtitle;
  std::string image;
};

// Pieces without a style of their own take this one, so a page lists only its words.
TextSpan title(std::vector<TextSpan> pieces) {
  return {.style = TextStyle{.color = Colors::black, .fontSize = 30, .fontWeight = FontWeight::w600}, .children = std::move(pieces)};
}
// The colour is black at alpha 0x80, 128 of 255, so about half transparent.
TextSpan subtitle(std::vector<TextSpan> pieces) {
  return {.style = TextStyle{.color = Color(0x80000000), .fontSize = 16}, .children = std::move(pieces)};
}

// The folder is joined to the file name without a separator, so it must end in a slash. Spans are
// also joined as they stand, so a piece has to bring its own spaces: "Your", " Success Journey"
// and " Starts Here!" read as "Your Success Journey Starts Here!".
std::array<OnboardingData, 3> onboardingPages() {
  const std::string folder = AssetHelper::editionFolder();
  return {{
      {title({{.text = "NEET, JEE & Other Competitive Exams, "}, {.text = "All Covered"}}),
       subtitle({{.text = "Prepare confidently for"},
                 {.text = " NEET, JEE, Foundation, Boards, and more", .style = marked},
                 {.text = " with proven Quintaveo methodologies!"}}),
       folder + "onboarding_first.png"},
      {title({{.text = "Learn Smarter.Practice Better."}, {.text = "Succeed Faster."}}),
       subtitle({{.text = "Study with India's top Quintaveo faculty through concept-driven "},
                 {.text = "video lectures, NCERT-focused content, test series, & detailed solutions", .style = marked},
                 {.text = " built for exam success."}}),
       folder + "onboarding_second.png"},
      {title({{.text = "Your"}, {.text = " Success Journey"}, {.text = " Starts Here!"}}),
       subtitle({{.text = "Track your progress, revise effectively, and stay exam-ready with "},
                 {.text = "personalized learning paths", .style = marked},
                 {.text = "—designed to help you perform your best in"},
                 {.text = " every exam that matters.", .style = marked}}),
       folder + "onboarding_third.png"},
  }};
}

// The line under "Sign Up": " Login" puts a plain opening in the sign-up page's place.
class DontHaveAccountWidget final : public StatelessView {
 public:
  // The tap handler holds the context by reference, so it may run only while this view is still in
  // place. Replacing the page, instead of pushing another, keeps the sign-up page from waiting
  // underneath when the student goes back.
  ViewRef build(BuildContext& context) const override {
    return RichText(TextSpan{.children = {{.text = "Already have an account?",
                                           .style = TextStyle{.color = Color(0xFF6C7278), .fontSize = 12}},
                                          {.text = " Login",
                                           .style = TextStyle{.color = Colors::black, .fontSize = 12, .fontWeight = FontWeight::bold},
                                           .onTap = [&context] { moveTo(context, Opening(), {.pushReplacement = true}); }}}});
  }
};

// The column takes only the height of its lines, and the closing 10 high box keeps the label off
// whatever follows it.
ViewRef signUpLabel() {
  return Align({.alignment = Alignments::centerLeft,
                .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                 .mainAxisSize = MainAxisSize::min,
                                 .children = {Text("Sign Up", {.style = TextStyle{.color = Color(0xFF0279BF), .fontSize = 25,
                                                                                  .fontWeight = FontWeight::w600}}),
                                              DontHaveAccountWidget(), SizedBox({.height = 10})}})});
}

// The ground is the same blue as the buttons, 165DFC, with alpha 0x1A: 26 of 255, or about a
// tenth, which leaves a pale tint behind the text.
ViewRef otpNotice() {
  return Container({.padding = EdgeInsets::all(10),
                    .margin = EdgeInsets{0, 10, 0, 0},
                    .decoration = BoxDecoration{.color = Color(0x1A165DFC), .borderRadius = BorderRadius::circular(8)},
                    .child = RichText(TextSpan{.children = {{.text = "*", .style = TextStyle{.color = blue, .fontSize = 14}},
                                                            {.text = "We'll send you a secure OTP to verify your identity.",
                                                             .style = TextStyle{.color = Color(0x80000000), .fontSize = 12}}}},
                                      {.textAlign = TextAlign::center})});
}

// Pictures and panel both read index_, so a single setState moves them together. The text changes
// at once, while the picture takes fadeTime to follow.
class QuintaveoState final : public State<QuintaveoLoginOnboarding> {
 public:
  void initState() override { startAutoChange(); }

  ViewRef build(BuildContext& context) override {
    const Size window = MediaQuery::of(context).size;
    Views layers;
    // Every picture stays in place and fades in or out, so a change cross-fades.
    for (std::size_t i = 0; i < pages_.size(); ++i)
      layers.push_back(Positioned::fill(AnimatedOpacity({.opacity = i == index_ ? 1.0 : 0.0,
                                                         .animation = {.duration = QuintaveoLoginOnboarding::fadeTime},
                                                         .child = Image::asset(pages_[i].image, {.fit = BoxFit::fill})})));
    // The panel goes in last because a Stack paints its children in order; put in earlier, it
    // would lie under the pictures. They fill the whole window, so their lower half is hidden
    // behind it, apart from what shows at its rounded corners.
    layers.push_back(Positioned({.left = 0, .right = 0, .bottom = 0, .height = window.height / 2, .child = panel(context)}));
    return Scaffold({.body = Stack({.children = std::move(layers)}), .backgroundColor = Color(0xFFEAF3FF)});
  }

 private:
  // Every 3 s while the screen is on the stack, the next page; the waits end with the screen.
  void startAutoChange() {
    // Started once from initState and repeating by itself, so a rebuild doesn't add a second
    // timer.
    autoChange_ = Timer::periodic(QuintaveoLoginOnboarding::pageTime, guarded([this](Timer&) {
                                    // setState needs a state that is still mounted, hence the
                                    // check. The remainder wraps the index round: with three pages
                                    // it runs 0, 1, 2 and then (2 + 1) % 3 = 0, so pages_[index_]
                                    // stays in range.
                                    if (mounted()) setState([&] { index_ = (index_ + 1) % pages_.size(); });
                                  }));
  }

  // The texts scroll inside an Expanded, so a long subtitle or a low window shortens the visible
  // text and leaves the two buttons at the bottom edge of the panel.
  ViewRef panel(BuildContext& context) {
    const OnboardingData& page = pages_[index_];
    return Container(
        {.padding = EdgeInsets::all(20),
         .decoration = BoxDecoration{.color = Colors::white, .borderRadius = BorderRadius{.topLeft = 28, .topRight = 28}},
         .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                          .children = {
                              Expanded({.child = SingleChildScrollView(Column(
                                            {.crossAxisAlignment = CrossAxisAlignment::stretch,
                                             .children = {RichText(page.title, {.textAlign = TextAlign::center}), SizedBox({.height = 12}),
                                                          RichText(page.subtitle, {.textAlign = TextAlign::center})}}))}),
                              SizedBox({.height = 12}),
                              Row({.children = {Expanded({.child = button("Login", blue, Colors::white, std::nullopt,
                                                                          [&context] { openOpening(context); })}),
                                                SizedBox({.width = 12}),
                                                Expanded({.child = button("Register", Color(0xFFE4EDFF), Colors::black, blue, [&context] {
                                                            // Pushed without pushReplacement, so the onboarding
                                                            // stays below and going back returns to it. Header
                                                            // and notice are built at the tap, not with each
                                                            // turn of the pages.
                                                            moveTo(context, Opening({.header = signUpLabel(), .belowField = otpNotice()}));
                                                          })})}}),
                          }})});
  }

  // Only the outline differs in kind between the two buttons: "Login" passes nullopt and gets
  // none, "Register" passes the blue.
  static ViewRef button(const std::string& label, Color fill, Color labelColor, std::optional<Color> outline,
                        std::function<void()> onPressed) {
    return onboardingButton({.label = label, .fill = fill, .labelColor = labelColor, .outline = outline, .onPressed = std::move(onPressed)});
  }

  // Built once with the state and not changed afterwards; rebuilds and ticks only read it.
  std::array<OnboardingData, 3> pages_ = onboardingPages();
  // The page shown, from 0 to pages_.size() - 1; it starts at the first page, whose picture is
  // therefore the one at full opacity in the first build.
  std::size_t index_ = 0;
  Timer autoChange_;
};

}  // namespace

std::unique_ptr<StateBase> QuintaveoLoginOnboarding::createState() const { return std::make_unique<QuintaveoState>(); }

}  // namespace app
