#include "app/screens/splash/splash.h"

#include <chrono>
#include <memory>

#include "app/api/network_helper.h"
#include "app/blocs/authentication/authentication_bloc.h"
#include "app/config/default_config.h"
#include "app/config/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/logging.h"
#include "app/helpers/page_route.h"
#include "app/helpers/session_rules.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/main.h"
#include "app/screens/home/home.h"
#include "app/screens/opening/welcome_screen.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"
#include "platform/package_info/package_info.h"

using namespace engine;

namespace app {

namespace {

constexpr const char* initializationFailed = "App initialization failed.";
constexpr const char* retryLabel = "Retry";
constexpr const char* savedDataUnreadable = "Your saved data could not be read, so the app has started afresh.";

std::optional<SplashSteps>& installedSteps() {
  static std::optional<SplashSteps> steps;
  return steps;
}

SplashSteps currentSteps() { return installedSteps() ? *installedSteps() : defaultSplashSteps(); }

// What the pending sequence may still touch of the splash once it has been disposed: nothing.
struct SplashLink {
  BuildContext* context = nullptr;
  // Where the splash leads once start-up has worked (kept for a retry).
  ViewRef target;
  // Tells the mounted splash that start-up failed.
  std::function<void()> failed;
  bool mounted() const { return context != nullptr; }
};

// Whether a damaged store was kept aside and the app started with an empty one.
Future<bool> startedAfresh() {
  try {
    co_return co_await storage::LocalRepo::startedAfresh();
  } catch (const std::exception& e) {
    dLog(std::string("Splash store check failed => ") + e.what());
  }
  co_return false;
}

// The wait-and-leave sequence for one stored-session answer. A failed fetch (no connection, a
// refused reply, a time-out) ends like a settings "no": the message, and the splash stays.
// Should the store have been found damaged, the student is told once, on the screen that stays:
// the one the splash leads to, or the splash itself when it stays.
Future<void> navigateFromSplash(std::shared_ptr<SplashLink> link, ViewRef target) {
  const SplashSteps steps = currentSteps();
  bool ready = false;
  try {
    std::vector<Future<void>> both;
    both.push_back(steps.remoteConfiguration());
    both.push_back(steps.myCourses());
    co_await waitAll(std::move(both));
    ready = co_await steps.appSettings();
  } catch (const std::exception& e) {
    dLog(std::string("Splash start-up failed => ") + e.what());
  }
  if (!ready) {
    const bool afresh = co_await startedAfresh();
    // Said on the splash until the student tries again: a message that came and went would
    // leave a splash that never leads on.
    if (link->mounted() && link->failed) link->failed();
    if (afresh && link->mounted()) UIHelper::showMessage(*link->context, savedDataUnreadable);
    co_return;
  }
  co_await steps.customSetup();
  co_await delay(std::chrono::milliseconds(static_cast<long long>(FlavorConfig::instance().splashDuration)));
  const bool afresh = co_await startedAfresh();
  if (!link->mounted()) co_return;
  // The messenger sits above the navigator: the notice stays while the splash goes.
  UIHelper::MessageSink notice = UIHelper::messageSinkFor(*link->context);
  moveTo(*link->context, std::move(target), {.clearRoute = true});
  if (afresh) notice(savedDataUnreadable);
}

// What the splash says when start-up failed, with the way to try again once the connection or
// the back-end is back.
ViewRef failureNotice(std::function<void()> retry) {
  return Padding({.padding = EdgeInsets::symmetric(24, 48),
                  .child = Column({.mainAxisSize = MainAxisSize::min,
                                   .children = {Text(initializationFailed, {.style = TextStyle{.color = Colors::black, .fontSize = 16},
                                                                           .textAlign = TextAlign::center}),
                                                SizedBox({.height = 12}),
                                                ElevatedButton({.onPressed = std::move(retry), .child = Text(retryLabel)})}})});
}

// The splash image is stretched to the window, so the logo and wordmark are drawn over it at
// their own sizes rather than being part of it.
ViewRef brandMark() {
  return Column({.mainAxisSize = MainAxisSize::min,
                 .children = {Image::asset(AssetHelper::appLogo().path, {.width = 140, .height = 140}), SizedBox({.height = 24}),
                              Image::asset(AssetHelper::toolbarLogo().path, {.width = 180, .height = 50})}});
}

class SplashState final : public State<Splash> {
 public:
  void initState() override {
    link_->context = &context();
    link_->failed = [this] { setState([this] { failed_ = true; }); };
    restoreBaseUrl();
    setAppVersion();
    // The multi-institute set-up has nothing to do in this edition.
    setPackageName().detach();
  }

  // Looking the bloc up makes it and starts the stored-session check; a check answered from the
  // store's memory may already be done by the time anyone listens, so that answer counts too.
  void didChangeDependencies() override {
    if (lookedUp_) return;
    lookedUp_ = true;
    onAnswer(link_, context().read<AuthenticationBloc>().state());
  }

  void dispose() override {
    link_->context = nullptr;
    link_->failed = nullptr;
  }

  static void onAnswer(const std::shared_ptr<SplashLink>& link, const AuthenticationState& state) {
    const auto* answer = std::get_if<UserLoggedIn>(&state);
    if (!answer) return;
    link->target = answer->loggedIn ? ViewRef(Home()) : customWelcomeScreen();
    navigateFromSplash(link, link->target).detach();
  }

  // The whole sequence again, towards the same first screen.
  void retry() {
    setState([this] { failed_ = false; });
    if (link_->target) navigateFromSplash(link_, link_->target).detach();
  }

  ViewRef build(BuildContext& context) override {
    SessionRules::checkForTestUser().detach();
    SessionRules::checkForGuestUser().detach();
    const auto& window = MediaQuery::of(context).size;
    return BlocListener<AuthenticationBloc>(
        [link = link_](BuildContext&, const AuthenticationState& state) { onAnswer(link, state); },
        CustomScaffold({.body = Stack({.children = {Image::asset(AssetHelper::splashLogo().path,
                                                                  {.width = window.width, .height = window.height, .fit = BoxFit::fill}),
                                                    Positioned::fill(Center(brandMark())),
                                                    failed_ ? ViewRef(Positioned({.left = 0, .right = 0, .bottom = 0,
                                                                                  .child = failureNotice([this] { retry(); })}))
                                                            : ViewRef(SizedBox())}}),
                        .showAppBar = false,
                        .showDrawer = false,
                        .useSafeArea = false,
                        .backgroundColor = Colors::white}));
  }

 private:
  std::shared_ptr<SplashLink> link_ = std::make_shared<SplashLink>();
  bool lookedUp_ = false;
  bool failed_ = false;
};

}  // namespace

SplashSteps defaultSplashSteps() {
  return {
      .remoteConfiguration = [] { return DefaultConfig::handleRemoteAppConfiguration(); },
      .myCourses = [] { return DefaultConfig::handleMyCourses(); },
      .appSettings = [] { return NetworkHelper().getAppSettings(); },
      .customSetup = [] { return DefaultConfig::handleCustomAppSetupRequirements(); },
  };
}

void setSplashStepsForTesting(std::optional<SplashSteps> steps) { installedSteps() = std::move(steps); }

std::unique_ptr<StateBase> Splash::createState() const { return std::make_unique<SplashState>(); }

Future<void> setPackageName() {
  auto& config = FlavorConfig::instance();
  if (!config.packageName.empty()) co_return;
  const platform::PackageInfo info = co_await platform::packageInfoFromPlatform();
  config.packageName = info.packageName;
}

}  // namespace app
