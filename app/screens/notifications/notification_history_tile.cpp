/*
 * Turns one stored notification into a tappable card and opens its target. The build puts the
 * student's name into title and body, draws them as HTML or linkified text, and adds the age and
 * picture when present. A tap passes the notification to NotificationHelper, whose answer is a
 * screen to push or nothing. Text that cannot be drawn and times that cannot be told fall back to
 * plain text, so one bad entry does not spoil the list.
 */
#include "app/screens/notifications/notification_history_tile.h"

#include <chrono>

#include "app/helpers/asset_helper.h"
#include "app/helpers/date_helpers.h"
#include "app/helpers/logging.h"
#include "app/helpers/notification_helper.h"
#include "app/helpers/page_route.h"
#include "app/helpers/text_helpers.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/ui/image_builder.h"
#include "app/ui/linkified_text.h"
#include "app/ui/screen_context.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

const TextStyle textStyle{.fontSize = 15, .fontWeight = FontWeight::w500};

// HTML is drawn as HTML, anything else as linkified text; "{name}" becomes the student's name.
ViewRef buildSafeHtml(BuildContext& context, const std::string& text, const std::string& name) {
  // The name goes in before the HTML test, so both ways of drawing and the fallback in the catch
  // use the same finished text.
  const std::string shown = withName(text, name);
  try {
    if (UIHelper::isHTML(shown))
      return Html(shown, {.baseStyle = TextStyle{.fontSize = textStyle.fontSize, .fontWeight = textStyle.fontWeight},
                          .onLinkTap = [&context](const std::string& url) { openTappedLink(context, url); }});
    return linkifiedText(context, shown, textStyle);
  } catch (const std::exception& e) {
    dLog(std::string("Error parsing HTML: ") + e.what());
    return Text(shown, {.style = textStyle});
  }
}

// The answer comes later: it is shown only while the screens are still there.
void open(BuildContext& context, const models::PushNotification& notification) {
  // The navigator is looked up now, while the tile's context is in use; the answer then relies on
  // the navigator alone, since the tile may be gone by that time.
  auto& navigator = Navigator::of(context);
  NotificationHelper::onNotificationTapped(notification)
      .then(navigator.guarded([&navigator](ViewRef screen) {
              // A null screen means there is nothing to push. The pushed route's own result is not
              // needed and is ignored.
              if (screen) navigator.push(pageRoute(std::move(screen))).ignore();
            }),
            [](std::exception_ptr error) {
              try {
                // An exception_ptr cannot be read directly, so it is thrown again here to reach
                // the message for the log.
                std::rethrow_exception(error);
              } catch (const std::exception& e) {
                dLog(std::string("Error navigating from notification: ") + e.what());
              }
            });
}

}  // namespace

std::string withName(std::string text, const std::string& name) {
  static constexpr std::string_view placeholder = "{name}";
  // The search goes on behind the inserted name. With "Hi {name}!" and the name "abc" the match is
  // at 3, the text becomes "Hi abc!" and the next search starts at 6. Starting from the front
  // again would never end for a name that itself contains "{name}". An empty name just removes the
  // placeholder.
  for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + name.size()))
    text.replace(at, placeholder.size(), name);
  return text;
}

std::string receivedTimeText(std::int64_t receivedAt) {
  try {
    const std::chrono::system_clock::time_point moment{std::chrono::milliseconds(receivedAt)};
    // The moment goes through text because getTimePassed takes a formatted date; the pattern ends
    // at seconds, so milliseconds do not reach it.
    return UIHelper::getTimePassed(UIHelper::getFormattedDate(moment, "yyyy-MM-dd HH:mm:ss"));
  } catch (const std::exception&) {
    return "Unknown time";
  }
}

ViewRef NotificationHistoryTile::build(BuildContext& context) const {
  const auto& title = notification.notificationTitle;
  const auto& body = notification.body;
  // A notification needs a title or a body to be shown; a picture alone is not enough and leaves
  // no card.
  if (!title && !body) return SizedBox::shrink();
  Views below;
  below.push_back(SizedBox({.height = 10}));
  if (body) below.push_back(buildSafeHtml(context, *body, userName));
  if (notification.receivedAt)
    below.push_back(Text(receivedTimeText(*notification.receivedAt),
                         {.key = ValueKey<std::string>("notification-time"),
                          .style = TextStyle{.color = Colors::grey, .fontSize = 12}}));
  if (notification.image && !notification.image->empty()) {
    below.push_back(SizedBox({.height = 8}));
    below.push_back(ImageBuilder({.imageUrl = *notification.image, .height = 100, .cornerRadius = 7, .aspectRatio = 16.0 / 9.0}));
  }
  // The logo's size follows the screen: a height of 800 gives a radius of 24 and a picture of 48
  // by 48, which the equal corner radius clips to a circle.
  const double radius = UIHelper::getHeight(context) * 0.03;
  ViewRef heading = Row({.children = {ClipRRect({.borderRadius = BorderRadius::circular(radius), .child = Image::asset(AssetHelper::appLogo().path, {.width = radius * 2, .height = radius * 2})}),
                                      SizedBox({.width = 10}),
                                      Expanded({.child = title ? buildSafeHtml(context, *title, userName) : SizedBox::shrink()})}});
  // The tap closure holds its own copy of the notification, so it does not depend on this view
  // object still existing.
  return GestureDetector({.key = ValueKey<std::string>("notification-tile"),
                          .onTap = [&context, notification = notification] { open(context, notification); },
                          .child = Card({.color = Colors::white,
                                         .margin = EdgeInsets::symmetric(10, 5),
                                         .child = ListTile({.title = heading,
                                                            .subtitle = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                                                .mainAxisSize = MainAxisSize::min,
                                                                                .children = std::move(below)})})})});
}

}  // namespace app
