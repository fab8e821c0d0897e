/*
 * Links a student's YouTube membership to the app and shows the screen after a payment. Connecting
 * fetches a one-time token, opens the membership page as a link and then listens to the student's
 * database node, where a success flag ends the wait. The back-end's status is asked again when
 * connecting starts or ends, and it overrides the card's own idea of being linked. Disconnecting
 * goes through a dialog and the back-end. The second state shows a congratulation for two seconds
 * and moves on to Home; paymentSuccessScreen picks between that screen and Home.
 */
#include "app/screens/membership/connect_youtube_widget.h"

#include <algorithm>
#include <cctype>

#include "app/api/media_content_endpoints.h"
#include "app/api/security.h"
#include "app/blocs/bonus_episodes/bonus_episodes_cubit.h"
#include "app/config/membership_settings.h"
#include "app/config/flavor_config.h"
#include "app/firebase/firebase_helper.h"
#include "app/helpers/link_launcher.h"
#include "app/helpers/logging.h"
#include "app/helpers/page_route.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/json.h"
#include "app/screens/home/home.h"
#include "app/storage/local_repo.h"
#include "app/ui/common_app_bar.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/material_icon.h"
#include "engine/core/timer.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"
#include "platform/http/url.h"

using namespace engine;

namespace app {

namespace {

constexpr Color kDarkBox = 0xFF212121;
const TextStyle kTitle{.color = Colors::white, .fontSize = 16, .fontWeight = FontWeight::bold};
const TextStyle kNote{.color = Colors::white.withOpacity(0.6), .fontSize = 13};

// Compares without regard to case, so "Connected" counts. A membership still waiting for
// verification counts as linked too, which hides the connect card; other texts mean not linked.
bool isLinked(const std::string& status) {
  std::string lower = status;
  // The unsigned char parameter matters: std::tolower is undefined for most negative values, which
  // a plain char can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == "connected" || lower == "waiting_for_verification";
}

ViewRef cardText(const std::string& title, const std::string& note) {
  return RichText(TextSpan{.children = {TextSpan{.text = title, .style = kTitle}, TextSpan{.text = note, .style = kNote}}});
}

class ConnectYouTubeWidgetState final : public State<ConnectYouTubeWidget> {
 public:
  void initState() override {
    // Runs beside the status request: ytNode_ is filled when the stored profile has been read,
    // while the card already shows.
    lifetime_.run([this] { return setUserData(); }).detach();
    fetchStatus();
  }

  void dispose() override {
    // The subscription is dropped before the lifetime ends, so no database event starts new work
    // in it.
    listening_ = {};
    lifetime_.end();
  }

  ViewRef build(BuildContext&) override {
    // A failed status replaces the whole card, connect and disconnect included, until a later
    // request succeeds.
    if (statusFailed_) return Center(Text("Error loading data", {.textAlign = TextAlign::center}));
    return Padding({.padding = EdgeInsets::symmetric(8, 8), .child = _buildUI()});
  }

 private:
  Future<void> setUserData() {
    storage::LocalRepo repo;
    auto student = co_await repo.getUserData();
    // The node key is derived from the user id and is the one that listening and clearing both
    // use.
    ytNode_ = ytNodeKey(student ? student->userid : std::string());
  }

  // The status is asked when the card starts and again whenever it changes its flags.
  void fetchStatus() { lifetime_.run([this] { return _fetchStatus(); }).detach(); }

  // Changes the flags and asks the back-end again, whose status then wins over them.
  template <class Change>
  void rebuild(Change&& change) {
    // The change shows at once; the answer to the request may then overwrite linked_, but leaves
    // connecting_ alone.
    setState(std::forward<Change>(change));
    fetchStatus();
  }

  Future<void> _fetchStatus() {
    try {
      const std::string status = co_await media_content::getYtconnectionStatus(NetworkHelper());
      setState([&] {
        statusFailed_ = false;
        linked_ = isLinked(status);
      });
    } catch (...) {
      setState([&] { statusFailed_ = true; });
    }
  }

  ViewRef _buildUI() {
    Views rows;
    // The rows follow two flags: linked_ alone shows the disconnect row, connecting_ alone the
    // progress row, neither the connect card. Both can be set when the status turns to linked
    // before the database result arrives, and then both rows show.
    if (linked_)
      rows.push_back(GestureDetector({.key = ValueKey<std::string>("disconnect-youtube"),
                                      .onTap = guarded([this] { disconnectYouTube(); }),
                                      .child = Container({.padding = EdgeInsets::all(14),
                                                          .decoration = BoxDecoration{.color = kDarkBox, .borderRadius = BorderRadius::circular(10)},
                                                          .child = Row({.children = {Expanded({.child = cardText("Disconnect YouTube\n\n",
                                                                                                                  "Disclaimer: It may take upto 24 hours for your YouTube membership to sync with the app.")}),
                                                                                     Icon(materialIcon("close"), {.color = Colors::white})}})})}));
    if (connecting_)
      rows.push_back(Padding({.padding = EdgeInsets::all(12),
                              .child = Row({.children = {SizedBox({.width = 24, .height = 24, .child = CircularProgressIndicator()}),
                                                         SizedBox({.width = 12}),
                                                         Expanded({.child = Text("Hang in there, connecting your YouTube membership!")})}})}));
    if (!linked_ && !connecting_) {
      const std::string background = "assets/images/flavors/" + FlavorConfig::instance().alias + "/connect_yt_bg.png";
      rows.push_back(GestureDetector(
          {.key = ValueKey<std::string>("connect-youtube"),
           .onTap = guarded([this] { lifetime_.run([this] { return startYoutubeConnection(); }).detach(); }),
           .child = ClipRRect({.borderRadius = BorderRadius::circular(10),
                               .child = Stack({.children = {Positioned::fill(Container({.color = kDarkBox,
                                                                                        .child = Image::asset(background, {.fit = BoxFit::cover})})),
                                                            Padding({.padding = EdgeInsets::all(14),
                                                                     .child = Row({.children = {Expanded({.child = cardText("Already a YouTube Member?\n",
                                                                                                                            "Connect your YouTube account and get Ostravelle+ membership on the app")}),
                                                                                                Icon(materialIcon("arrow_forward"), {.color = Colors::white})}})})}})})}));
    }
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(rows)});
  }

  Future<void> startYoutubeConnection() {
    std::string token;
    try {
      // The token comes first: it goes into the page's link, and without it nothing is opened and
      // no flag changes.
      token = co_await media_content::getOneTimeYTConnectionToken(NetworkHelper());
    } catch (...) {
      co_return;  // the card stays as it is
    }
    storage::LocalRepo repo;
    auto student = co_await repo.getUserData();
    std::string url = membershipPageUrl(membershipServiceUrl(), student ? student->userid : "", token);
    // Taken from the context now, so that the detached openLinks can report without this card.
    auto sink = UIHelper::messageSinkFor(context());
    UIHelper::openLinks(std::move(url), std::move(sink)).detach();
    // connecting_ is set before listening starts, because the listener drops events that come
    // while it is false.
    rebuild([&] { connecting_ = true; });
    listenForResult();
  }

  // Only a node written while the card waits is read: the stream starts with connecting.
  void listenForResult() {
    listening_ = FirebaseHelper().ytConnectionStream(ytNode_).listen(guarded([this](const platform::firebase::DatabaseEvent& event) {
      if (!connecting_) return;
      const auto& value = event.snapshot.value();
      // Tested from the outside in, so the flag is read only when it exists as a boolean:
      // {"success": true} leads to _onSuccess, {"success": false} to _onFailure, while an empty
      // node or {"success": "true"} is passed over and the wait goes on.
      if (!value.is_object() || !value.contains("success") || !value["success"].is_boolean()) return;
      if (value["success"].get<bool>()) lifetime_.run([this] { return _onSuccess(); }).detach();
      else lifetime_.run([this] { return _onFailure(); }).detach();
    }));
  }

  Future<void> _onSuccess() {
    // Dropped first: connecting_ stays true during the await below, so a further event would start
    // this handling a second time.
    listening_ = {};
    // The used result is removed so that a later attempt does not find it in the node.
    co_await clearNode();
    context().read<BonusEpisodesCubit>().loadBonusEpisodes().detach();
    rebuild([&] {
      connecting_ = false;
      linked_ = true;
    });
  }

  Future<void> _onFailure() {
    listening_ = {};
    // Fetched before the waits, so the message at the end needs no context.
    auto sink = UIHelper::messageSinkFor(context());
    co_await clearNode();
    co_await engine::delay(std::chrono::seconds(1));
    rebuild([&] {
      connecting_ = false;
      linked_ = false;
    });
    sink("Encountered an unexpected error, Please retry ! ");
  }

  Future<void> clearNode() {
    try {
      co_await FirebaseHelper().clearYtData(ytNode_);
    } catch (const std::exception& error) {
      // A node that could not be cleared is logged and the caller goes on, so the card still
      // leaves its waiting state.
      dLog(std::string("clearYtData - ") + error.what());
    }
  }

  void disconnectYouTube() {
    ShowDialogOptions options{.builder = [this](BuildContext& dialog) -> ViewRef {
      auto box = [](const char* label, Color color, std::function<void()> onTap) {
        return Expanded({.child = GestureDetector({.onTap = std::move(onTap),
                                                   .child = Container({.padding = EdgeInsets::symmetric(0, 12),
                                                                       .color = color,
                                                                       .child = Center(Text(label, {.style = TextStyle{.color = Colors::white,
                                                                                                                        .fontWeight = FontWeight::bold}}))})})});
      };
      // Found through the dialog's own context, so the pops below close the dialog.
      NavigatorState* navigator = &Navigator::of(dialog);
      return Dialog({.backgroundColor = Color(0xFF424242),
                     .borderRadius = BorderRadius::circular(0),
                     .child = Padding({.padding = EdgeInsets::all(16),
                                       .child = Column({.mainAxisSize = MainAxisSize::min,
                                                        .children = {Text("Are you sure you want to disconnect the membership?",
                                                                          {.style = TextStyle{.color = Colors::white}, .textAlign = TextAlign::center}),
                                                                     SizedBox({.height = 16}),
                                                                     Row({.children = {box("Yes", Colors::red, [this, navigator] { confirmDisconnect(navigator); }),
                                                                                       SizedBox({.width = 12}),
                                                                                       box("No", Colors::green, [navigator] { navigator->pop(); })}})}})})});
    }};
    showDialog(context(), std::move(options)).ignore();
  }

  void confirmDisconnect(NavigatorState* navigator) { lifetime_.run([this, navigator] { return _disconnect(navigator); }).detach(); }

  Future<void> _disconnect(NavigatorState* navigator) {
    try {
      // Awaited first, so the dialog closes and the status is asked after the back-end has
      // answered the disconnect request.
      co_await media_content::disconnectYtMembership(NetworkHelper());
    } catch (...) {
      co_return;  // the dialog stays open
    }
    context().read<BonusEpisodesCubit>().loadBonusEpisodes().detach();
    // linked_ is not changed by hand; the back-end's new status removes the disconnect row.
    fetchStatus();
    navigator->pop();
  }

  std::string ytNode_;
  // True from the opened page until a success or failure is read from the node.
  bool connecting_ = false;
  bool linked_ = false;
  bool statusFailed_ = false;
  StreamSubscription listening_;
  Lifetime lifetime_;
};

class CongratulationsState final : public State<OstravellePostPaymentCongratulationsScreen> {
 public:
  void initState() override {
    // Two seconds on screen, then Home replaces it, so the back action does not return to the
    // congratulation.
    timer_ = Timer::oneShot(std::chrono::seconds(2), guarded([this] { moveTo(context(), std::make_shared<Home>(), {.pushReplacement = true}); }));
  }

  ViewRef build(BuildContext&) override {
    return std::make_shared<CustomScaffold>(CustomScaffoldOptions{
        .body = Container({.width = double(INFINITY),
                           .color = Color(0xFF0D0D0D),
                           .child = Column({.mainAxisAlignment = MainAxisAlignment::center,
                                            .crossAxisAlignment = CrossAxisAlignment::center,
                                            .children = {Image::asset("assets/images/flavors/ostravelle/congratulation.png", {.height = 100}),
                                                         SizedBox({.height = 16}),
                                                         Text("Congratulations", {.style = TextStyle{.color = Color(0xFFFFEB3B), .fontSize = 28,
                                                                                                     .fontWeight = FontWeight::bold}}),
                                                         SizedBox({.height = 8}),
                                                         Text("You're now a member", {.style = TextStyle{.color = Colors::white, .fontSize = 16}})}})}),
        .showAppBar = true});
  }

 private:
  Timer timer_;
};

}  // namespace

// The node's key is the user id in Base64; in the standard alphabet the id "42" becomes "NDI=".
std::string ytNodeKey(const std::string& userId) { return Security::stringToBase64(userId); }

// Expects a service URL without a trailing slash. The user id is encrypted first and escaped
// second, since the escaping has to cover the encrypted text; a token "a+b=" goes out as
// "a%2Bb%3D".
std::string membershipPageUrl(const std::string& serviceUrl, const std::string& userId, const std::string& oneTimeToken) {
  // Base64 values carry "+", "/" and "=": escaped, so the page reads them as they were sent.
  return serviceUrl + "/get/youtube-data?version=3&token=" + platform::percentEncode(Security::encrypt(userId)) +
         "&token_a=" + platform::percentEncode(oneTimeToken);
}

std::unique_ptr<StateBase> ConnectYouTubeWidget::createState() const { return std::make_unique<ConnectYouTubeWidgetState>(); }
std::unique_ptr<StateBase> OstravellePostPaymentCongratulationsScreen::createState() const {
  return std::make_unique<CongratulationsState>();
}

ViewRef paymentSuccessScreen() {
  // Only the style setting for the congratulation leads there; other values go straight to Home.
  if (StyleHelper::getPaymentSuccessScreen() == PaymentSuccessScreen::ostravellePostPaymentCongratulations)
    return std::make_shared<OstravellePostPaymentCongratulationsScreen>();
  return std::make_shared<Home>();
}

}  // namespace app
