/*
 * Draws one live comment as a rounded tile: the name on top, then the body with the time beside
 * it. A comment whose user id is "-1" counts as the teacher's: it is headed "Admin", shown in full
 * and has tappable links. Other comments are plain text, cut until the reader expands them.
 * showOnPlayer selects smaller white text on a half-transparent tile.
 */
#include "app/ui/live/comment_card.h"

#include <chrono>

#include "app/helpers/date_helpers.h"
#include "app/helpers/link_launcher.h"
#include "app/helpers/linkifier.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Serves both as the line limit of a cut comment and as the threshold for offering "read more", so
// the two stay in step.
constexpr int kCutLines = 5;
constexpr Color teacherTile = 0xFFDCF8C6;
constexpr Color darkTile = 0xFF212121;
constexpr Color darkGreen = 0xFF1B5E20;
constexpr Color linkBlue = 0xFF2196F3;

// Gives the time of day on a twelve-hour clock, such as 03:05 PM, without the date.
std::string shownTime(const models::LiveCommentModel& comment) {
  const auto ms = comment.postedAtMs();
  // A time the database did not give as milliseconds cannot be shown.
  if (!ms) return "";
  return UIHelper::getFormattedDate(std::chrono::system_clock::time_point(std::chrono::milliseconds(*ms)), "hh:mm a");
}

ViewRef linkedText(BuildContext& context, const std::string& text, const TextStyle& style) {
  // Static because linkify() is handed their addresses; both are built once and shared by later
  // calls.
  static const EmailLinkifier email;
  static const UrlLinkifier url;
  TextSpan root{.style = style};
  for (const auto& element : linkify(text, {}, {&email, &url})) {
    if (const auto* plain = std::get_if<TextElement>(&element)) {
      root.children.push_back({.text = plain->text});
      continue;
    }
    const std::string address = std::visit(
        [](const auto& link) -> std::string {
          // Element types without a url member give an empty address.
          if constexpr (requires { link.url; }) return link.url; else return {};
        },
        element);
    // The address is copied into the handler but the context is only referenced, so the context
    // must still exist when the link is tapped.
    root.children.push_back({.text = shownText(element),
                             .style = TextStyle{.color = linkBlue},
                             .onTap = [&context, address] {
                               UIHelper::openLinks(address, UIHelper::messageSinkFor(context)).ignore();
                             }});
  }
  return RichText(std::move(root));
}

class CommentCardState final : public State<CommentCard> {
 public:
  ViewRef build(BuildContext& context) override {
    const auto& comment = view().comment;
    const bool onPlayer = view().showOnPlayer;
    const bool fromTeacher = comment.userId == "-1";
    // The teacher's colour is tested first, so it also holds on the player, where the tile is then
    // drawn at half opacity.
    const Color tile = fromTeacher ? teacherTile : onPlayer ? darkTile : Colors::white;
    const Color nameColor = onPlayer ? Colors::white : darkGreen;
    const Color textColor = onPlayer ? Colors::white : Colors::black;
    const TextStyle textStyle{.color = textColor, .fontSize = onPlayer ? 12.0 : 14.0};

    Views head;
    if (view().isPinned) head.push_back(Icon(IconData{0, "MaterialIcons", "push_pin"}, {.size = 14, .color = nameColor}));
    // Flexible holds a long name to the room left beside the pin.
    head.push_back(Flexible({.child = Text(fromTeacher ? "Admin" : comment.userName,
                                           {.style = TextStyle{.color = nameColor, .fontSize = 13, .fontWeight = FontWeight::bold}})}));

    ViewRef body;
    if (fromTeacher) {
      body = linkedText(context, comment.userComment, textStyle);
    } else {
      // When expanded, both the line limit and the ellipsis are dropped.
      Views text{Text(comment.userComment, {.style = textStyle, .maxLines = expanded_ ? std::nullopt : std::optional<int>(kCutLines),
                                            .overflow = expanded_ ? std::nullopt : std::optional(TextOverflow::ellipsis)})};
      // Testing expanded_ first keeps "show less" in place even if the comment is replaced by a
      // short one while open.
      if (expanded_ || countLines(comment.userComment) > kCutLines)
        text.push_back(GestureDetector({.onTap = [this] { setState([this] { expanded_ = !expanded_; }); },
                                        .child = Text(expanded_ ? "show less" : "read more",
                                                      {.style = TextStyle{.color = linkBlue, .fontSize = 12}})}));
      body = Column({.crossAxisAlignment = CrossAxisAlignment::start, .children = std::move(text)});
    }
    // The body takes the width the time leaves free, and the time sits at the body's lower edge.
    return Container({.padding = EdgeInsets::all(8),
                      .margin = EdgeInsets::symmetric(8, 3),
                      .decoration = BoxDecoration{.color = onPlayer ? tile.withOpacity(0.5) : tile,
                                                  .borderRadius = BorderRadius::circular(8)},
                      .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                       .children = {Row({.children = std::move(head)}),
                                                    Row({.crossAxisAlignment = CrossAxisAlignment::end,
                                                         .children = {Expanded({.child = body}),
                                                                      Text(shownTime(comment),
                                                                           {.style = TextStyle{.color = textColor, .fontSize = 10}})}})}})});
  }

 private:
  // Lines as written plus a rough wrap: a long line counts for each 40 characters it holds.
  static int countLines(const std::string& text) {
    // The count is an estimate in bytes, not measured text: 95 characters of plain ASCII without a
    // break count as 1 + 95 / 40 = 3 lines, and an empty text counts as 1.
    int lines = 0;
    std::size_t start = 0;
    // The test includes start == size so that the empty piece after a final line break counts too:
    // "a\n" gives 2 lines. The last piece sets start to size + 1, which ends the loop.
    while (start <= text.size()) {
      // Without a further line break find() returns npos, and min() turns that into the end of the
      // text.
      const std::size_t end = std::min(text.find('\n', start), text.size());
      lines += 1 + static_cast<int>((end - start) / 40);
      start = end + 1;
    }
    return lines;
  }
  bool expanded_ = false;
};

}  // namespace

std::unique_ptr<StateBase> CommentCard::createState() const { return std::make_unique<CommentCardState>(); }

}  // namespace app
