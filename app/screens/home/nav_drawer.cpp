/*
 * Builds the home drawer from the edition's entries, the stored user and the session mode.
 * NavDrawer::build picks the guest or the signed-in content; the signed-in one loads the user and
 * the entry list in two independent futures, drops the entries that handleNavTilesVisibility
 * refuses and makes a row of each one left. A tap on a row goes to onEntryTapped, which opens a
 * screen through screenFor or starts a service on its own. The guest's login entry and the log-out
 * entry share one path, logOut.
 */
#include "app/screens/home/nav_drawer.h"

#include <algorithm>

#include "app/config/flavor_config.h"
#include "app/helpers/logging.h"
#include "app/models/config/configuration_model.h"
#include "app/helpers/link_launcher.h"
#include "app/helpers/page_route.h"
#include "app/helpers/session_rules.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/auth/sign_in_data.h"
#include "app/screens/home/home.h"
#include "app/screens/home/screen_router/screen_router.h"
#include "app/storage/local_repo.h"
#include "app/ui/image_builder.h"
#include "app/ui/screen_context.h"
#include "app/ui/social_media_widget.h"
#include "app/ui/style_convert.h"
#include "engine/widgets/widgets.h"
#include "platform/review/in_app_review.h"

using namespace engine;

namespace app {

namespace {

constexpr Color loginGreen = Colors::green;
const IconData loginIcon{0xea77, "MaterialIcons", "login"};

// The symbols the edition's entries name.
IconData iconNamed(const std::string& name) {
  if (name == "dynamic_feed") return {0xea14, "MaterialIcons", name};
  if (name == "class_outlined") return {0xe86e, "MaterialIcons", name};
  if (name == "card_giftcard") return {0xe8f6, "MaterialIcons", name};
  return {0xe88e, "MaterialIcons", name};  // "info": never a blank square
}

// A text size that grows with the window: s × (s % of the height + s % of the width + the pixel
// ratio × the aspect ratio) / 2.08 / 100.
double scalableTextSize(BuildContext& context, double size) {
  const auto& media = MediaQuery::of(context);
  const double width = media.size.width, height = media.size.height;
  // A window without a size gives the plain text size; this also keeps the height from being a
  // zero divisor below.
  if (width <= 0 || height <= 0) return size;
  // The size counts twice, inside and outside the brackets, so the text grows faster than the size
  // asked for. For size 15 in a 400 by 800 window at pixel ratio 2: 15 × (120 + 60 + 1) / 2.08 /
  // 100, about 13.05.
  return size * (size * height / 100 + size * width / 100 + media.devicePixelRatio * width / height) / 2.08 / 100;
}

// Leaving the session: the root navigator replaces every route once the store is cleared, so
// no context of this drawer is kept for it.
void logOut() { SessionRules::logOut(nullptr).detach(); }

// The store's rating prompt where there is one, else the app's page in the store; a failure is
// shown to the student.
Future<void> requestReview(UIHelper::MessageSink showMessage) {
  // The message sink is taken by value, so the coroutine keeps it across the waits and can show a
  // failure without looking anything up.
  const auto review = platform::installedInAppReview();
  try {
    const bool available = co_await review->isAvailable();
    if (available)
      co_await review->requestReview();
    else
      co_await review->openStoreListing(FlavorConfig::instance().appId);
  } catch (const std::exception& e) {
    showMessage(e.what());
  }
}

std::string shareText() {
  const auto& config = FlavorConfig::instance();
  return "Hey! Check out official " + config.appTitle + " App at: " + UIHelper::storeListingAddress(config.appId);
}

void onEntryTapped(BuildContext& context, const NavDrawerItem& item) {
  // Entries with a fixed action are told apart by type; only the last two types look at the
  // entry's own target.
  switch (item.itemType) {
    case NavDrawerItemType::logout:
      logOut();
      return;
    case NavDrawerItemType::share:
      // No share sheet on this desktop: the text is shown for the student to pass on.
      UIHelper::showMessage(context, shareText());
      return;
    case NavDrawerItemType::rate:
      // The result is dropped because requestReview shows its failure itself.
      requestReview(UIHelper::messageSinkFor(context)).ignore();
      return;
    case NavDrawerItemType::home:
      moveTo(context, Home());
      return;
    case NavDrawerItemType::callUs:
      UIHelper::openCall(FlavorConfig::instance().phoneNumber, UIHelper::messageSinkFor(context)).ignore();
      return;
    case NavDrawerItemType::none:
    case NavDrawerItemType::appCategory:
      // An entry without a target does nothing when tapped. The category type shares this branch,
      // though handleNavTilesVisibility keeps such entries out of the drawer's list.
      if (item.goTo) moveTo(context, screenFor(*item.goTo));
      return;
  }
}

ViewRef entryRow(BuildContext& context, const NavDrawerItem& item) {
  const bool tablet = UIHelper::isTabletScreen(context);
  ViewRef leading;
  // An asset wins over a named icon when an entry has both; with neither, the row has no leading
  // view.
  if (item.leadingAsset)
    leading = Image::asset(*item.leadingAsset, {.width = 20});
  else if (item.icon)
    leading = Icon(iconNamed(*item.icon), {.size = tablet ? std::optional<double>(42) : std::nullopt,
                                           .color = item.color ? std::optional<Color>(toColor(*item.color)) : std::nullopt});
  // Tablets use a fixed 14; other screens scale from 15 with the window.
  TextStyle label{.fontSize = tablet ? 14.0 : scalableTextSize(context, 15)};
  if (item.itemTextColor) label.color = toColor(*item.itemTextColor);
  // The key comes from the title, so a renamed entry also changes its key. The tap handler copies
  // the item, because the reference points into a list that the row does not own.
  return ListTile({.key = ValueKey<std::string>("drawer-" + item.title),
                   .leading = leading,
                   .title = Text(item.title, {.style = label}),
                   .onTap = [&context, item] { onEntryTapped(context, item); }});
}

ViewRef header(BuildContext& context, const std::optional<models::SignInData>& user) {
  const bool tablet = UIHelper::isTabletScreen(context);
  // A missing user and a user with an empty name both fall back to the app's title, so the header
  // has text even while the user is still loading.
  const std::string name = user && !user->name.empty() ? user->name : FlavorConfig::instance().appTitle;
  return Column({.mainAxisSize = MainAxisSize::min,
                 .children = {ImageBuilder({.imageUrl = user ? user->photo : std::nullopt,
                                            .height = 90,
                                            .width = tablet ? 150.0 : 100.0,
                                            .cornerRadius = 10}),
                              SizedBox({.height = 10}),
                              Text(name, {.style = TextStyle{.color = Colors::black, .fontSize = 18}})}});
}

// The links under the entries, 40 above the drawer's bottom.
ViewRef socialBlock() {
  return Padding({.padding = EdgeInsets::only(0, 0, 0, 40), .child = std::make_shared<SocialMediaWidget>()});
}

ViewRef guestContent() {
  // A guest's session is ended by the same log-out as a student's, which is how "Continue to
  // Login" leaves guest mode. The spacer takes the free height and pushes the links to the bottom.
  return Column({.children = {SizedBox({.height = 100}),
                              ListTile({.key = ValueKey<std::string>("drawer-Continue to Login"),
                                        .leading = Icon(loginIcon, {.color = loginGreen}),
                                        .title = Text("Continue to Login", {.style = TextStyle{.color = loginGreen}}),
                                        .onTap = [] { logOut(); }}),
                              Spacer(),
                              socialBlock()}});
}

ViewRef signedInContent() {
  using UserSnapshot = AsyncSnapshot<std::optional<models::SignInData>>;
  // The header and the entries load separately, so a slow or failed read of one does not hold back
  // the other. The entries take the height left between the header and the links.
  return Column({.children = {
                     FutureBuilder<std::optional<models::SignInData>>(
                         {.start = [] { return storage::LocalRepo().getUserData(); },
                          .builder = [](BuildContext& context, const UserSnapshot& snapshot) {
                            // Two optionals are nested here: the outer one is empty while there is
                            // no result, the inner one when no user is stored. Both end as "no
                            // user" for the header.
                            return header(context, snapshot.data.value_or(std::nullopt));
                          }}),
                     Expanded({.child = FutureBuilder<std::vector<NavDrawerItem>>(
                                   {.start = [] { return handleNavDrawerItems(); },
                                    .builder = [](BuildContext& context, const AsyncSnapshot<std::vector<NavDrawerItem>>& items) -> ViewRef {
                                      // Only the entry list shows a spinner; the header is drawn
                                      // at once with its fallbacks.
                                      if (items.connectionState != ConnectionState::done) return Center(CircularProgressIndicator());
                                      Views rows;
                                      // A load that ended without data falls back to the edition's
                                      // own list, so the drawer still offers its entries.
                                      const auto& entries = items.data ? *items.data : FlavorConfig::instance().navDrawerItems;
                                      for (const auto& item : entries)
                                        if (handleNavTilesVisibility(item)) rows.push_back(entryRow(context, item));
                                      return ListView(std::move(rows));
                                    }})}),
                     socialBlock(),
                 }});
}

}  // namespace

NavDrawerItem referAndEarnItem() {
  // The type is none so that a tap follows goTo. The guest and test flags are not set here and
  // keep the defaults of NavDrawerItem.
  return {.icon = "card_giftcard",
          .title = "Refer and Earn",
          .goTo = ScreenTarget{.screen = AppScreen::referAndEarn},
          .color = 0xFF000000,
          .itemTextColor = 0xFF000000,
          .itemType = NavDrawerItemType::none};
}

Future<std::vector<NavDrawerItem>> handleNavDrawerItems() {
  // Works on a copy: the insertion below must not change the edition's shared list, or the entry
  // would outlive a configuration that later switches it off.
  std::vector<NavDrawerItem> items = FlavorConfig::instance().navDrawerItems;
  std::shared_ptr<const ConfigurationModel> configuration;
  try {
    configuration = co_await storage::LocalRepo().getConfiguration();
  } catch (const std::exception& e) {
    dLog(std::string("Error loading configuration for nav drawer: ") + e.what());
    co_return items;
  }
  // Looks at the screen an entry opens, not at its title, so an entry with another wording still
  // counts and no second one is added.
  const bool opensReferAndEarn = std::any_of(items.begin(), items.end(), [](const NavDrawerItem& item) {
    return item.goTo && item.goTo->screen == AppScreen::referAndEarn;
  });
  if (configuration && configuration->enableReferEarn && !opensReferAndEarn) {
    // Five entries put the new one at index 2, with three after it; exactly three put it first;
    // two put it last. The size check keeps the iterator from going before the start of a short
    // list.
    const auto at = items.size() < 3 ? items.end() : items.end() - 3;
    items.insert(at, referAndEarnItem());
  }
  co_return items;
}

bool handleNavTilesVisibility(const NavDrawerItem& item) {
  const auto& config = FlavorConfig::instance();
  // This edition's category configuration has no chooser.
  if (item.itemType == NavDrawerItemType::appCategory) return false;
  // Guest mode is asked first, so its flag decides if test mode is on as well. Outside both modes
  // every entry that gets this far is shown.
  if (config.guestMode) return item.showInGuestMode;
  if (config.testMode) return item.showInTestMode;
  return true;
}

ViewRef NavDrawer::build(BuildContext& context) const {
  const bool tablet = UIHelper::isTabletScreen(context);
  // On a tablet the drawer takes 60% of the width, 600 of 1000 for example; elsewhere no width is
  // given and the Drawer's own applies.
  return Drawer({.width = tablet ? std::optional<double>(UIHelper::getWidth(context) * 0.6) : std::nullopt,
                 .backgroundColor = Colors::white,
                 .child = FlavorConfig::instance().guestMode ? guestContent() : signedInContent()});
}

}  // namespace app
