/*
 * Runs the signed-in shell: initState launches the start-up steps, binds the download port and
 * fixes the bar's items with one page per item, and build lays these out around the selected
 * index. A tap is turned into a BottomNavTap value and visited; it either moves to a new route,
 * hands over to WhatsApp or the phone, or changes the selected index and rebuilds. The item list
 * and the page list are parallel, so both must keep the same length and order.
 */
#include "app/screens/home/default_home_screen.h"

#include "app/blocs/authentication/authentication_bloc.h"
#include "app/config/default_config.h"
#include "app/config/flavor_config.h"
#include "app/helpers/link_launcher.h"
#include "app/helpers/page_route.h"
#include "app/helpers/session_rules.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/home/bottom_nav_rules.h"
#include "app/screens/home/download_port.h"
#include "app/screens/home/home_app_bar.h"
#include "app/screens/home/home_bottom_bar.h"
#include "app/screens/home/home_start_up.h"
#include "app/screens/home/nav_drawer.h"
#include "app/screens/home/screen_router/screen_router.h"
#include "app/screens/opening/welcome_screen.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Joins several lambdas into one callable, from which std::visit picks by the type held. A
// BottomNavTap alternative that no lambda accepts fails to compile.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

class DefaultHomeScreenState final : public State<DefaultHomeScreen> {
 public:
  // The steps are started without being awaited, so the first build does not wait for them. The
  // port is bound before the downloader callback is registered, because an update is dropped while
  // nobody holds the port name.
  void initState() override {
    const HomeStartSteps steps = currentHomeStartSteps();
    startDetached("subscribeToMainTopic", steps.subscribeToMainTopic());
    // This step gets the screen's context, so it runs under the state's lifetime; the steps
    // started directly take no context.
    startDetached("checkLatestVersion", lifetime.run([&] { return steps.checkLatestVersion(&context()); }));
    startDetached("checkForGuestUser", steps.checkForGuestUser());
    startDetached("checkForTestUser", steps.checkForTestUser());
    downloadPort_ = std::make_unique<DownloadPortBinding>(context());
    startDetached("firebaseLogin", steps.firebaseLogin());
    startDetached("setCrashlyticsUser", steps.setCrashlyticsUser());
    // The root navigator ends a session that another device took over; it needs no context of
    // this screen. The watch belongs to this shell and ends with it.
    startDetached("manageUserLogin", lifetime.run([&] { return steps.manageUserLogin(nullptr); }));
    // The background downloader reaches the shell through the port name alone (downloadCallback).
    registerDownloadCallback();

    selectedIndex_ = 0;
    const BottomNav& items = bottomNavItemsFor(FlavorConfig::instance(), DefaultConfig::inReviewMode());
    // A copy, taken once: the review flag can differ later, but the items must go on matching
    // bottomNavWidgets_ by index.
    bottomNavTitles_ = items;
    // Only an item that selects shows its page in the shell; the others open theirs on top.
    for (std::size_t i = 0; i < items.size(); ++i) {
      const bool selects = std::holds_alternative<SelectItem>(bottomNavTapFor(items[i], static_cast<int>(i), FlavorConfig::instance()));
      // The empty box keeps the indexes aligned: if the second of three items opens on top, the
      // third item's page still sits at index 2.
      bottomNavWidgets_.push_back(selects ? shellPageFor(items[i].page) : ViewRef(SizedBox::shrink()));
    }
  }

  // The port binding refers to this state's context, so it is let go here, together with its hold
  // on the port name, and not left until the state is destroyed.
  void dispose() override {
    SessionRules::stopUserLoginWatchOf(lifetime);
    downloadPort_.reset();
  }

  ViewRef build(BuildContext&) override {
    auto frame = SafeArea({.bottom = false,
                           .child = Scaffold({.appBar = homeAppBar(),
                                              .body = IndexedStack({.key = ValueKey<std::string>("home-pages"),
                                                                    .index = static_cast<std::size_t>(selectedIndex_),
                                                                    .children = bottomNavWidgets_}),
                                              .drawer = NavDrawer(),
                                              .bottomNavigationBar = getBottomNavigationBar()})});
    return BlocListener<AuthenticationBloc>(
        [](BuildContext& context, const AuthenticationState& state) {
          if (std::holds_alternative<UserLoggedOut>(state)) moveTo(context, customWelcomeScreen(), {.clearRoute = true});
        },
        frame);
  }

 private:
  ViewRef getBottomNavigationBar() {
    // Read again on each build, so the look follows the flag while the items stay as initState
    // chose them.
    const bool review = DefaultConfig::inReviewMode();
    return HomeBottomBar({.items = bottomNavTitles_,
                          .selectedIndex = selectedIndex_,
                          .onTap = guarded([this](int index) { _onItemTapped(index); }),
                          .look = bottomBarLookFor(flavorIndex(FlavorConfig::instance().flavor), review)});
  }

  void _onItemTapped(int index) {
    // An index outside the items is ignored, which keeps the lookup below in range.
    if (index < 0 || index >= static_cast<int>(bottomNavTitles_.size())) return;
    const BottomNavItem& item = bottomNavTitles_[static_cast<std::size_t>(index)];
    BuildContext& context = this->context();
    // The same rule was asked in initState, so with an unchanged config a SelectItem leads to a
    // real page and never to a placeholder.
    std::visit(Overloaded{
                   [&](const OpenWhatsappChat& chat) {
                     UIHelper::openWhatsapp(chat.numberOrLink, UIHelper::messageSinkFor(context)).ignore();
                   },
                   [&](const PushItemPage& push) { moveTo(context, screenFor(push.page)); },
                   [&](const PushDownloads&) {
                     // Built here and not taken from the item, so downloads open at tab 0 whatever
                     // the item's page says.
                     ScreenTarget downloads{.screen = AppScreen::downloads, .initialTab = 0};
                     moveTo(context, screenFor(downloads));
                   },
                   [&](const PushVideoShorts&) { moveTo(context, videoShortsScreen()); },
                   [&](const PushTestPassAttempts&) { moveTo(context, testPassAttemptsScreen()); },
                   [&](const CallInstitute& call) {
                     UIHelper::openCall(call.number, UIHelper::messageSinkFor(context)).ignore();
                   },
                   [&](const SelectItem& select) { setState([&] { selectedIndex_ = select.index; }); },
               },
               bottomNavTapFor(item, index, FlavorConfig::instance()));
  }

  int selectedIndex_ = 0;
  BottomNav bottomNavTitles_;
  Views bottomNavWidgets_;
  std::unique_ptr<DownloadPortBinding> downloadPort_;
};

}  // namespace

std::unique_ptr<StateBase> DefaultHomeScreen::createState() const { return std::make_unique<DefaultHomeScreenState>(); }

}  // namespace app
