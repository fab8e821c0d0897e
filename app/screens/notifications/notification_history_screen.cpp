/*
 * Shows the stored notifications, newest first, and wipes them when they belong to another
 * student. Each build starts _getNotifications through a FutureBuilder, whose snapshot history()
 * turns into a loading view, an error, an empty message or the list. The student's name is read
 * separately in initState and reaches the tiles through userName_. Its arrival calls setState,
 * which also reads the history again.
 */
#include "app/screens/notifications/notification_history_screen.h"

#include "app/config/flavor_config.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/screens/notifications/notification_history_tile.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using Notifications = std::vector<models::PushNotification>;
using UserName = std::optional<std::string>;

// NoData shows no message in this edition, so a failed read says what went wrong itself: the
// student must not take it for an empty history.
ViewRef failure(const std::string& message) {
  return Center(Padding({.padding = EdgeInsets::all(16),
                         .child = Text(message, {.key = ValueKey<std::string>("notifications-error"),
                                                 .textAlign = TextAlign::center})}));
}

class NotificationHistoryScreenState final : public State<NotificationHistoryScreen> {
 public:
  void initState() override {
    // The name is only needed to fill in the tiles, so a failed read is dropped and the list shows
    // without it. The guarded wrapper keeps a late answer from touching a state that is gone.
    storage::LocalRepo().getUserData().then(guarded([this](std::optional<models::SignInData> user) {
      setState([&] { userName_ = user ? UserName(user->name) : std::nullopt; });
    }),
                                            [](std::exception_ptr) {});
  }

  ViewRef build(BuildContext&) override {
    // Each rebuild reads the history again.
    ++reading_;
    return CustomScaffold({.body = FutureBuilder<Notifications>({.start = [] { return _getNotifications(); },
                                                                 .builder = [this](BuildContext& context, const AsyncSnapshot<Notifications>& list) {
                                                                   return history(context, list);
                                                                 },
                                                                 .restartKey = ValueKey<int>(reading_)}),
                           .backgroundColor = Colors::white,
                           .title = "Notifications"});
  }

 private:
  ViewRef history(BuildContext&, const AsyncSnapshot<Notifications>& list) {
    // The order matters: a read still under way has no result to judge, and an error must be
    // caught before the missing data below would pass for an empty history.
    if (list.connectionState != ConnectionState::done) return Loading();
    if (list.error) return failure("Error loading notifications: " + errorText(list.error));
    if (!list.data || list.data->empty())
      return NoData({.message = FlavorConfig::instance().noNotificationMessage.value_or("No notifications")});
    // The row builder can run after this method has returned, so it shares ownership of one copy
    // of the list instead of pointing into the snapshot.
    const auto notifications = std::make_shared<const Notifications>(*list.data);
    const std::string name = userName_.value_or("");
    ScrollViewOptions scrolling;
    scrolling.key = ValueKey<std::string>("notifications-list");
    scrolling.controller = &scroll_;
    scrolling.physics = ScrollPhysics::always;
    scrolling.cacheExtent = 200;
    return std::make_shared<ListView>(ListView::builder(
        static_cast<int>(notifications->size()),
        [notifications, name](BuildContext&, int index) -> ViewRef {
          // The store keeps the oldest first, so the index is mirrored: with three entries, row 0
          // shows entry 2 and row 2 shows entry 0. The empty list was handled above, so size() - 1
          // cannot wrap around.
          const std::size_t at = notifications->size() - 1 - static_cast<std::size_t>(index);
          try {
            return std::make_shared<NotificationHistoryTile>(notifications->at(at), name);
          } catch (const std::exception& e) {
            dLog("Error building notification tile at index " + std::to_string(index) + ": " + e.what());
            // One entry that cannot be made into a tile takes no room, and the other rows still
            // show.
            return SizedBox::shrink();
          }
        },
        std::move(scrolling)));
  }

  // Kept in the state because the list is given its address, and a controller made in history()
  // would be gone after the call.
  ScrollController scroll_;
  UserName userName_;
  int reading_ = 0;
};

}  // namespace

NotificationHistoryScreen::NotificationHistoryScreen() { key = ValueKey<std::string>("notification-history"); }

std::unique_ptr<StateBase> NotificationHistoryScreen::createState() const {
  return std::make_unique<NotificationHistoryScreenState>();
}

Future<std::vector<models::PushNotification>> _getNotifications() {
  storage::LocalRepo repo;
  const std::string userId = co_await repo.getUserId();
  const std::string lastUserId = co_await repo.getLastLoginUserId();
  // An empty stored id gives nothing to compare with, so the history is kept. The clearing stands
  // before getNotifications so that the read comes after it.
  if (!lastUserId.empty() && lastUserId != userId) {
    repo.clearNotification();
    repo.setLastLoginUserId("");
  }
  co_return co_await repo.getNotifications();
}

}  // namespace app
