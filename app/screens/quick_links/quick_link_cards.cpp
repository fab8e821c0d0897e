/*
 * Builds the cards for quick links and featured videos, in three looks for each. The two functions
 * at the end ask StyleHelper for a card family and wrap the item in the matching view; that view's
 * build then lays it out from the shared pieces in the unnamed namespace. Tapping a link card
 * pushes a web page, and tapping a video card pushes the YouTube player. The views hold nothing
 * but their item, so one can be rebuilt at any time.
 */
#include "app/screens/quick_links/quick_link_cards.h"

#include "app/helpers/page_route.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/youtube_links.h"
#include "app/screens/video_player/youtube_player.h"
#include "app/ui/buttons.h"
#include "app/ui/image_builder.h"
#include "app/ui/web/my_web_view.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr Color cardBorder = 0xFFD4D4D4;
constexpr Color titleColor = 0xFF333333;

// Shared by the three link cards, so a change here reaches each look. The page is opened with its
// app bar on.
void openLink(BuildContext& context, const QuickLinkData& item) {
  moveTo(context, std::make_shared<MyWebView>(item.link, MyWebViewOptions{.showAppBar = true}));
}

// The video counterpart of openLink, shared by the three video cards. The player gets the link as
// it stands; the thumbnails are derived from that same link.
void playVideo(BuildContext& context, const models::FeaturedClassData& item) {
  moveTo(context, std::make_shared<PlayerOneYoutube>(item.link, item.title));
}

BoxDecoration outlinedBox() {
  return BoxDecoration{.color = Colors::white,
                       .borderRadius = BorderRadius::circular(12),
                       .border = Border::all({.color = cardBorder, .width = 1})};
}

// A text longer than `lines` is cut with an ellipsis, so a long title can't push the button or the
// picture out of a card of fixed height.
ViewRef title(const std::string& text, double size, int lines) {
  return Text(text, {.style = TextStyle{.color = titleColor, .fontSize = size, .fontWeight = FontWeight::bold},
                     .maxLines = lines,
                     .overflow = TextOverflow::ellipsis});
}

// `icon` may be null: the "View" button passes nullptr and shows its label alone, while "Watch"
// passes a play icon.
ViewRef fullWidthButton(std::string label, ViewRef icon, std::function<void()> onPressed) {
  return PrimaryButton({.onPressed = std::move(onPressed), .text = std::move(label), .leading = std::move(icon), .isFullWidth = true});
}

// Editions 417 and 419: a row of the picture and the title, tapped anywhere.
ViewRef pictureRow(std::string key, std::string picture, const std::string& text, double gap, int lines,
                   std::function<void()> onTap) {
  // The tap handler sits on the outermost view, so picture, gap and title all react. The picture
  // keeps its 180 by 100 and the title takes whatever width is left, which means the row needs a
  // bounded width from its parent.
  return GestureDetector({.key = ValueKey<std::string>(std::move(key)),
                          .onTap = std::move(onTap),
                          .child = Row({.children = {ImageBuilder({.imageUrl = std::move(picture), .height = 100, .width = 180}),
                                                     SizedBox({.width = gap}),
                                                     Expanded({.child = title(text, 15, lines)})}})});
}

}  // namespace

ViewRef QuickLinkCard::build(BuildContext& context) const {
  // The picture is the Expanded child: it gets the height left after the title, the gaps and the
  // button. The card therefore needs a bounded height from its parent. The handler keeps its own
  // copy of the item but only a reference to the context, so the context must still be alive when
  // the button is pressed.
  return Container(
      {.key = ValueKey<std::string>("quick-link-card-" + item.id),
       .padding = EdgeInsets::all(10),
       .decoration = outlinedBox(),
       .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                        .children = {Expanded({.child = ImageBuilder({.imageUrl = item.image})}), SizedBox({.height = 8}),
                                     title(item.title, 16, 2), SizedBox({.height = 8}),
                                     fullWidthButton("View", nullptr,
                                                     [&context, item = item] { openLink(context, item); })}})});
}

ViewRef SaldremontQuickLinksCard::build(BuildContext& context) const {
  return pictureRow("quick-link-card-" + item.id, item.image, item.title, 20, 3, [&context, item = item] { openLink(context, item); });
}

ViewRef RembroviQuickLinksCard::build(BuildContext& context) const {
  return pictureRow("quick-link-card-" + item.id, item.image, item.title, 20, 3, [&context, item = item] { openLink(context, item); });
}

ViewRef YoutubeCard::build(BuildContext& context) const {
  // The fixed height lets the right column spread out, with the title at the top and the button at
  // the bottom. Width is shared 2 to 3 after the gap: of 330 left over, the picture's side gets
  // 132 and the text's side 198.
  return Container(
      {.key = ValueKey<std::string>("youtube-card"),
       .height = 130,
       .padding = EdgeInsets::all(10),
       .decoration = outlinedBox(),
       .child = Row({.children = {Expanded({.flex = 2,
                                            .child = ImageBuilder({.imageUrl = UIHelper::getThumbnail(item.link), .width = 170})}),
                                  SizedBox({.width = 10}),
                                  Expanded({.flex = 3,
                                            .child = Column({.mainAxisAlignment = MainAxisAlignment::spaceBetween,
                                                             .crossAxisAlignment = CrossAxisAlignment::start,
                                                             .children = {title(item.title, 15, 2),
                                                                          fullWidthButton("Watch",
                                                                                          Icon(Icons::playArrow, {.color = Colors::white}),
                                                                                          [&context, item = item] { playVideo(context, item); })}})})}})});
}

ViewRef SaldremontYoutubeCard::build(BuildContext& context) const {
  // Two title lines and a gap of 10 here, against three lines and 20 in the link rows.
  return pictureRow("youtube-card", UIHelper::getThumbnail(item.link), item.title, 10, 2, [&context, item = item] { playVideo(context, item); });
}

ViewRef RembroviYoutubeCard::build(BuildContext& context) const {
  return pictureRow("youtube-card", UIHelper::getThumbnail(item.link), item.title, 10, 2, [&context, item = item] { playVideo(context, item); });
}

// The standard family leaves the switch and meets the return below, as would a value outside the
// three. With no default label, a compiler can warn when a new family is added but not handled
// here.
ViewRef getQuickLinksCard(QuickLinkData item) {
  switch (StyleHelper::getQuickLinksCard()) {
    case CardFamily::saldremont: return std::make_shared<SaldremontQuickLinksCard>(std::move(item));
    case CardFamily::rembrovi: return std::make_shared<RembroviQuickLinksCard>(std::move(item));
    case CardFamily::standard: break;
  }
  return std::make_shared<QuickLinkCard>(std::move(item));
}

// Asks its own StyleHelper question, so links and videos need not use the same family.
ViewRef getFeaturedVideoCard(models::FeaturedClassData item) {
  switch (StyleHelper::getFeaturedVideoCard()) {
    case CardFamily::saldremont: return std::make_shared<SaldremontYoutubeCard>(std::move(item));
    case CardFamily::rembrovi: return std::make_shared<RembroviYoutubeCard>(std::move(item));
    case CardFamily::standard: break;
  }
  return std::make_shared<YoutubeCard>(std::move(item));
}

}  // namespace app
