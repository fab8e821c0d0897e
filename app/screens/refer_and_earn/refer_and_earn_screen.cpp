/*
 * Draws the referral page from a single profile read and passes the code on by clipboard, share
 * dialog or WhatsApp. The read starts in initState; build shows a spinner while there is neither a
 * result nor a failure, then the page or the offline view. The sentence sent by share and by
 * WhatsApp comes from the same static function, so the two stay alike. Copying and opening
 * WhatsApp finish later than the tap, so both take their message sink first and report through it
 * afterwards.
 */
#include "app/screens/refer_and_earn/refer_and_earn_screen.h"

#include "app/config/app_colors.h"
#include "app/helpers/share_dialog.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/auth/user_profile.h"
#include "app/storage/local_repo.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/nav/scaffold_messenger.h"
#include "engine/widgets/widgets.h"
#include "platform/launcher/launcher.h"
#include "platform/text/number_text.h"
#include "platform/text/uri_text.h"

using namespace engine;

namespace app {

namespace {

constexpr auto kReferMessage = std::chrono::seconds(4);

// The page's messages stay 4 seconds; they are dropped once the app's messenger has gone.
UIHelper::MessageSink referMessages(BuildContext& context) {
  // Looked up once here, so the returned sink no longer needs the context. The lambda holds the
  // messenger by reference and relies on the guarded wrapper not to run it after the messenger is
  // gone.
  ScaffoldMessengerState& messenger = ScaffoldMessenger::of(context);
  return messenger.guarded([&messenger](const std::string& text) {
    messenger.showSnackBar(SnackBar({.duration = kReferMessage, .content = Text(text)}));
  });
}

// The messaging app is no web, mail or telephone address: asked for by itself, with an address
// built here from the encoded sentence only.
Future<void> openWhatsapp(BuildContext& context, std::string code) {
  // Taken before the first co_await: by the time the launcher answers the page may be closed and
  // its context unusable, while the sink can still be called. The code is a by-value parameter for
  // the same reason, as the coroutine then owns its copy.
  auto tell = referMessages(context);
  const std::string address = ReferAndEarnScreen::whatsappAddress(code);
  auto launcher = platform::installedLauncher();
  bool opened = false;
  // No launcher, an address that cannot be opened and an open that reports false all end in the
  // same message. The null test has to come first, and open is asked only after canOpen has said
  // yes.
  if (launcher && co_await launcher->canOpen(address)) opened = co_await launcher->open(address);
  if (!opened) tell("WhatsApp not installed.");
}

class ReferAndEarnState final : public State<ReferAndEarnScreen> {
 public:
  void initState() override { load().detach(); }

  ViewRef build(BuildContext& context) override {
    ViewRef body;
    // The failure is tested first and the missing profile second, so page() runs only with a
    // profile present; it dereferences profile_ without a check of its own.
    if (failed_)
      body = Offline();
    else if (!profile_)
      body = Center(CircularProgressIndicator());
    else
      body = page(context);
    return CustomScaffold({.body = body, .backgroundColor = Color(AppColors::bgColor), .title = "Refer and Earn"});
  }

 private:
  // Collects the outcome in locals and hands both to the state in one setState, so no build sees
  // one field updated without the other. An exception of any type becomes the failed flag, which
  // matters because the call is detached and nobody waits for its result.
  Future<void> load() {
    std::optional<models::UserProfile> profile;
    bool failed = false;
    try {
      storage::ProfileRead fresh{.reset = true};
      profile = co_await storage::LocalRepo().getUserProfileData(fresh);
    } catch (...) {
      failed = true;
    }
    // The page may have been closed while the read was suspended; the result is then dropped,
    // since an unmounted state must not be asked to rebuild.
    if (!mounted()) co_return;
    setState([&] {
      profile_ = std::move(profile);
      failed_ = failed;
    });
  }

  ViewRef page(BuildContext& context) {
    // Copied into each button's callback, so a later tap depends neither on this local nor on
    // profile_.
    const std::string code = profile_->referCode.empty() ? "N/A" : profile_->referCode;
    // The credits arrive as text: "150" is shown as 150, and text that does not parse is shown as
    // 0.
    const auto credits = platform::tryParseInt(profile_->referCredits).value_or(0);
    ViewRef codeBox = Container({.padding = EdgeInsets::symmetric(16, 12),
                                 .decoration = BoxDecoration{.borderRadius = BorderRadius::circular(8),
                                                             .border = Border::all(BorderSide{.color = Colors::black, .width = 1.5})},
                                 .alignment = Alignments::center,
                                 .child = Text(code, {.key = ValueKey<std::string>("refer-code"),
                                                      .style = TextStyle{.fontSize = 18, .fontWeight = FontWeight::bold}})});
    ViewRef copy = PrimaryButton({.onPressed = [&context, code] {
                                    // The sink is made at the tap and copied into the
                                    // continuation, which may run after the page has changed. The
                                    // empty second handler ends a failed copy without a message.
                                    auto tell = referMessages(context);
                                    UIHelper::copyToClipboard(code).then([tell] { tell("Referral code copied!"); }, [](std::exception_ptr) {});
                                  },
                                  .text = "Copy"});
    ViewRef share = TextButton({.onPressed = [&context, code] { UIHelper::shareLink(context, ReferAndEarnScreen::shareText(code)); },
                                .child = Row({.mainAxisSize = MainAxisSize::min,
                                              .children = {Icon(Icons::share), SizedBox({.width = 6}), Text("Share Referral Code")}})});
    ViewRef whatsapp = PrimaryButton({.onPressed = [&context, code] { openWhatsapp(context, code).detach(); },
                                      .text = "  Share via Whatsapp",
                                      .leading = Image::asset("assets/images/whatsapp.png", {.width = 20, .height = 20, .color = Colors::white}),
                                      .isFullWidth = true,
                                      .color = Color(0xFF25D366)});
    return SingleChildScrollView(Padding(
        {.padding = EdgeInsets::all(20),
         .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                          .mainAxisSize = MainAxisSize::min,
                          .children = {Center(Image::asset("assets/images/refer_earn.png", {.width = 160, .height = 160})),
                                       SizedBox({.height = 16}),
                                       Center(Text("Total Credits Available: " + std::to_string(credits),
                                                   {.style = TextStyle{.fontSize = 18, .fontWeight = FontWeight::bold}})),
                                       SizedBox({.height = 8}), Center(Text("Share your referral code and earn credits")),
                                       SizedBox({.height = 16}),
                                       Row({.children = {Expanded({.child = codeBox}), SizedBox({.width = 10}), copy}}),
                                       SizedBox({.height = 12}), Center(share), SizedBox({.height = 12}), whatsapp}})}));
  }

  std::optional<models::UserProfile> profile_;
  bool failed_ = false;
};

}  // namespace

std::string ReferAndEarnScreen::shareText(const std::string& code) { return "Hey! Join this app using my referral code: " + code; }

std::string ReferAndEarnScreen::whatsappAddress(const std::string& code) {
  // Without the encoding a character such as "&" in the sentence would end the text parameter
  // early. For the code "A&B" the address ends in "code%3A%20A%26B".
  return "whatsapp://send?text=" + platform::encodeUriComponent(shareText(code));
}

std::unique_ptr<StateBase> ReferAndEarnScreen::createState() const { return std::make_unique<ReferAndEarnState>(); }

}  // namespace app
