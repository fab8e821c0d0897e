/*
 * Shows the comments on one piece of content and, on a page of its own, the replies to one
 * comment, each with a box for posting. A public screen creates a bloc, gives it the load event
 * and puts a private view below it. The view draws cards from the loaded state and posts by adding
 * an event to the same bloc. Once the bloc reports the post as added, a listener empties the box
 * and scrolls to the top. Tapping a comment card leads from the first page to the second.
 */
#include "app/ui/comments/common_comments_screen.h"

#include <chrono>

#include "app/blocs/comment_replies/comment_replies_bloc.h"
#include "app/blocs/common_comments/common_comments_bloc.h"
#include "app/config/default_config.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/date_helpers.h"
#include "app/helpers/page_route.h"
#include "app/helpers/text_helpers.h"
#include "app/ui/custom_scaffold.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/scroll_controller.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using namespace comments;

// Shared by both pages.
const Color pageGrey{0xFFF5F5F5};
const Color chipGrey{0xFFEEEEEE};
const Color grey{0xFF9E9E9E};

// The avatar, the name and the time of day of a comment or a reply.
ViewRef authorLine(const std::optional<std::string>& name, const std::optional<std::int64_t>& postedAt) {
  // A post without a stored name still gets a letter and a name.
  const std::string shown = isBlank(name.value_or("")) ? "Student" : *name;
  // The name is trimmed before its letter is taken, so that a leading space does not end up in the
  // avatar. The name is held to one line and ends in an ellipsis when it is too long, which leaves
  // room for the time beside it.
  Views row{Container({.width = 26,
                       .height = 26,
                       .decoration = BoxDecoration{.color = Colors::black, .shape = BoxShape::circle},
                       .alignment = Alignments::center,
                       .child = Text(UIHelper::getNameFirsrLater(trimmed(shown)),
                                     {.style = TextStyle{.color = Colors::white, .fontSize = 13, .fontWeight = FontWeight::bold}})}),
            SizedBox({.width = 8}),
            Flexible({.child = Text(UIHelper::capitalizeEachWord(shown),
                                    {.style = TextStyle{.fontSize = 14, .fontWeight = FontWeight::w600}, .maxLines = 1,
                                     .overflow = TextOverflow::ellipsis})})};
  // A post without a stored time shows just the avatar and the name.
  if (postedAt) {
    // The stored number counts milliseconds from the clock's epoch: 90000 is a minute and a half
    // after it.
    const auto moment = std::chrono::system_clock::time_point(std::chrono::milliseconds(*postedAt));
    row.push_back(SizedBox({.width = 8}));
    row.push_back(Text(UIHelper::getFormattedDate(moment, "hh:mm a"), {.style = TextStyle{.color = grey, .fontSize = 12}}));
  }
  return Row({.children = std::move(row)});
}

// The white rounded input with its send icon at the end.
ViewRef sendBox(const char* key, const char* hint, TextEditingController& controller, std::function<void()> onSend) {
  // The box keeps a pointer to the controller, so the controller must outlive it; both callers
  // pass a member of their state. onSend gets no text and has to read it from that controller. The
  // icon's key is built from the field's: "comment-input" gives "comment-input-send".
  return Container({.padding = EdgeInsets::symmetric(12, 2),
                    .margin = EdgeInsets::all(8),
                    .decoration = BoxDecoration{.color = Colors::white, .borderRadius = BorderRadius::circular(24)},
                    .child = Row({.children = {Expanded({.child = TextField({.key = ValueKey<std::string>(key),
                                                                             .controller = &controller,
                                                                             .decoration = InputDecoration{.hintText = hint}})}),
                                               GestureDetector({.key = ValueKey<std::string>(std::string(key) + "-send"),
                                                                .onTap = std::move(onSend),
                                                                .child = Image::asset("assets/images/send.png", {.width = 26, .height = 26})})}})});
}

// Newest first sits at the top: a post just sent is shown by going back up there.
void showNewest(ScrollController& scroll) {
  // There may be no list to scroll: the replies page draws none while it has no replies, so the
  // first reply arrives with nothing attached. Nobody waits for the animation to end.
  if (scroll.hasClients()) scroll.animateTo(0, std::chrono::milliseconds(500), Curves::easeInOut).ignore();
}

// Sits below the bloc's provider, so that its own context can find the bloc. It takes the screen's
// options as they are.
class CommentsView final : public StatefulView, public CommonCommentsScreenOptions {
 public:
  explicit CommentsView(CommonCommentsScreenOptions options) : CommonCommentsScreenOptions(std::move(options)) {}
  std::unique_ptr<StateBase> createState() const override;
};

// Holds the typed text and the scroll position, which therefore survive each redraw of the list.
class CommentsViewState final : public State<CommentsView> {
 public:
  ViewRef build(BuildContext& context) override {
    const auto& v = view();
    auto show = [this](BuildContext&, const CommonCommentsState& state) -> ViewRef {
      // A state other than the loaded one gives an empty list, not a message or a spinner.
      const auto* loaded = std::get_if<CommonCommentsLoaded>(&state);
      Views cards;
      if (loaded)
        for (const auto& comment : loaded->comments)
          cards.push_back(std::make_shared<CommonCommentCard>(CommonCommentCardOptions{.comment = comment,
                                                                                        .contentId = view().contentId,
                                                                                        .isFolderCourse = view().isFolderCourse,
                                                                                        .showReplyActions = true,
                                                                                        .isFeed = view().isFeed}));
      // Embedded in another page, the list takes the height of its cards; on the full page it
      // fills the space it is given.
      return ListView(std::move(cards), {.controller = &_scrollController, .shrinkWrap = !view().isFullScreen});
    };
    auto onState = [this](BuildContext&, const CommonCommentsState& state) {
      // The box is emptied only when the comment has been added. Until then, and when posting
      // fails, the student's text stays where it was typed.
      if (!std::holds_alternative<CommentAdded>(state)) return;
      _commentController.clear();
      showNewest(_scrollController);
    };
    Views parts;
    // The heading and "View all" belong to the embedded form only. The page opened from it is full
    // screen, so it does not offer to open itself again.
    if (!v.isFullScreen) {
      // The same content with the full-screen and show-all flags set. The tap handler keeps its
      // own copy, so it does not depend on this build's locals.
      const CommonCommentsScreenOptions all{.contentId = v.contentId, .isFolderCourse = v.isFolderCourse, .isFullScreen = true,
                                            .showAll = true, .isFeed = v.isFeed};
      parts.push_back(Padding(
          {.padding = EdgeInsets::symmetric(12, 8),
           .child = Row({.mainAxisAlignment = MainAxisAlignment::spaceBetween,
                         .children = {Text("Comments", {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::w600}}),
                                      GestureDetector({.key = ValueKey<std::string>("view-all-comments"),
                                                       .onTap = [&context, all] { moveTo(context, std::make_shared<CommonCommentsScreen>(all)); },
                                                       .child = Container({.padding = EdgeInsets::symmetric(10, 4),
                                                                           .decoration = BoxDecoration{.color = chipGrey, .borderRadius = BorderRadius::circular(12)},
                                                                           .child = Text("View all", {.style = TextStyle{.color = Color(0xFF616161), .fontSize = 12}})})})}})}));
    }
    parts.push_back(SizedBox({.height = 10}));
    // One widget does both jobs: the listener reacts once to an added comment, and the builder
    // redraws the cards.
    parts.push_back(Expanded({.child = BlocConsumer<CommonCommentsBloc>(
                                  {.listener = onState,
                                   .builder = show,
                                   .buildWhen = [](const CommonCommentsState&, const CommonCommentsState& next) {
                                     // These two states hold no comments, and the builder would
                                     // answer them with an empty list. Skipping them keeps the
                                     // present cards on screen until the next load state comes.
                                     return !std::holds_alternative<CommentAdded>(next) && !std::holds_alternative<CommonCommentsInitial>(next);
                                   }})}));
    parts.push_back(sendBox("comment-input", "Add a comment", _commentController, [this, &context] { _addComment(context); }));
    // The app bar is for the full page; embedded, the page around this view has its own place for
    // one.
    return CustomScaffold({.body = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(parts)}),
                           .showAppBar = v.isFullScreen,
                           .showDrawer = false,
                           .backgroundColor = pageGrey});
  }

 private:
  // Text made of blanks alone is not sent. Other text goes out exactly as typed, with the spaces
  // around it. The box is not cleared here but in the listener, after the bloc has confirmed the
  // comment.
  void _addComment(BuildContext& context) {
    const std::string text = _commentController.text();
    if (isBlank(text)) return;
    // The content and course flags go along with every comment, since the event must say by itself
    // where it belongs.
    context.read<CommonCommentsBloc>().add(AddComment{text, view().contentId, view().isFolderCourse, view().isFeed});
  }

  // Both controllers are members because the text field and the list refer to them by address.
  TextEditingController _commentController;
  ScrollController _scrollController;
};

std::unique_ptr<StateBase> CommentsView::createState() const { return std::make_unique<CommentsViewState>(); }

// Holds copies of the comment and its content id, so the page does not depend on the card it was
// opened from.
class RepliesView final : public StatefulView {
 public:
  RepliesView(models::CommonCommentData comment, std::string contentId, bool isFolderCourse, bool isFeed)
      : comment(std::move(comment)), contentId(std::move(contentId)), isFolderCourse(isFolderCourse), isFeed(isFeed) {}
  std::unique_ptr<StateBase> createState() const override;
  models::CommonCommentData comment;
  std::string contentId;
  bool isFolderCourse, isFeed;
};

class RepliesViewState final : public State<RepliesView> {
 public:
  ViewRef build(BuildContext& context) override {
    const auto& v = view();
    // The comment stands above its replies without reply actions; with them, a tap on it would
    // open this same page once more.
    ViewRef top = std::make_shared<CommonCommentCard>(CommonCommentCardOptions{
        .comment = v.comment, .contentId = v.contentId, .isFolderCourse = v.isFolderCourse, .showReplyActions = false, .isFeed = v.isFeed});
    auto show = [this](BuildContext&, const CommentRepliesState& state) -> ViewRef {
      const auto* loaded = std::get_if<CommentRepliesLoaded>(&state);
      // Loading, an error and a comment without replies all look alike here: the space between the
      // comment and the box stays empty.
      if (!loaded || loaded->replies.empty()) return SizedBox::shrink();
      Views cards;
      for (const auto& reply : loaded->replies) cards.push_back(std::make_shared<CommonCommentReplyCard>(reply));
      return ListView(std::move(cards), {.controller = &_scrollController});
    };
    auto onState = [this](BuildContext&, const CommentRepliesState& state) {
      // As with comments, the typed reply is kept until the bloc reports it as added.
      if (!std::holds_alternative<ReplyAdded>(state)) return;
      _replyController.clear();
      showNewest(_scrollController);
    };
    ViewRef replies = BlocConsumer<CommentRepliesBloc>(
        {.listener = onState,
         .builder = show,
         .buildWhen = [](const CommentRepliesState&, const CommentRepliesState& next) {
           // Here the states that redraw are listed, where the comments view lists those that do
           // not. A ReplyAdded is therefore left to the listener, and the replies already shown
           // stay.
           return std::holds_alternative<CommentRepliesLoading>(next) || std::holds_alternative<CommentRepliesLoaded>(next) ||
                  std::holds_alternative<CommentRepliesError>(next);
         }});
    // The middle part takes all the height that is left, which holds the send box at the bottom
    // even when there are no replies to draw.
    ViewRef body = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                           .children = {top, SizedBox({.height = 20}), Expanded({.child = replies}),
                                        sendBox("reply-input", "Add a reply", _replyController, [this, &context] { _addReply(context); })}});
    return CustomScaffold({.body = body, .showDrawer = false, .backgroundColor = pageGrey});
  }

 private:
  void _addReply(BuildContext& context) {
    const std::string text = _replyController.text();
    // A reply is filed under its comment's key, so without a key nothing is sent and the text
    // stays in the box.
    if (text.empty() || view().comment.key.empty()) return;
    context.read<CommentRepliesBloc>().add(
        AddReply{text, view().contentId, view().isFolderCourse, view().isFeed, view().comment.key});
  }

  TextEditingController _replyController;
  ScrollController _scrollController;
};

std::unique_ptr<StateBase> RepliesView::createState() const { return std::make_unique<RepliesViewState>(); }

}  // namespace

ViewRef CommonCommentsScreen::build(BuildContext&) const {
  // In this mode the screen leaves before a bloc exists, so no comments are loaded either.
  if (DefaultConfig::inReviewMode()) return SizedBox::shrink();
  // Copied into the create callback, which then needs nothing from this view when it runs.
  const LoadComments load{contentId, isFolderCourse, showAll, isFeed};
  // Not being lazy, the provider creates the bloc at once instead of at the first lookup. The view
  // below gets only the options part of this screen, which holds everything it needs.
  return BlocProvider<CommonCommentsBloc>({.create = [load](BuildContext&) {
                                             auto bloc = std::make_shared<CommonCommentsBloc>();
                                             // Queued before the bloc is handed over, so loading
                                             // is the first thing it is asked to do.
                                             bloc->add(load);
                                             return bloc;
                                           },
                                           .lazy = false,
                                           .child = std::make_shared<CommentsView>(static_cast<const CommonCommentsScreenOptions&>(*this))});
}

// Used in the list, where it opens the replies, and at the top of the replies page, where it only
// shows the comment; showReplyActions decides which.
ViewRef CommonCommentCard::build(BuildContext& context) const {
  Views lines{authorLine(comment.userName, comment.postedAt), SizedBox({.height = 6}),
              Text(comment.userComment.value_or(""), {.style = TextStyle{.fontSize = 14}})};
  // Stays empty on the replies page, and the card then has no tap action.
  std::function<void()> open;
  if (showReplyActions) {
    // The fields are copied into the handler one by one, so it does not reach back into this card
    // when it is tapped. Only the context is held by reference.
    open = [&context, comment = comment, contentId = contentId, isFolderCourse = isFolderCourse, isFeed = isFeed] {
      moveTo(context, std::make_shared<CommonCommentReplyWidget>(comment, contentId, isFolderCourse, isFeed));
    };
    // The "Reply" chip has no handler of its own: a tap anywhere on the card, the chip included,
    // opens the replies.
    Views actions{Container({.padding = EdgeInsets::symmetric(10, 4),
                             .decoration = BoxDecoration{.color = chipGrey, .borderRadius = BorderRadius::circular(12)},
                             .child = Row({.mainAxisSize = MainAxisSize::min,
                                           .children = {Image::asset("assets/images/chat_reply.png", {.width = 14, .height = 14}),
                                                        SizedBox({.width = 4}), Text("Reply", {.style = TextStyle{.fontSize = 12}})}})})};
    // The count appears only when there is something to count: a missing list and an empty one
    // both leave just the chip, and three replies read "3 replies".
    if (comment.replies && !comment.replies->empty())
      actions.push_back(Text(std::to_string(comment.replies->size()) + " replies", {.style = TextStyle{.color = grey, .fontSize = 12}}));
    lines.push_back(SizedBox({.height = 8}));
    lines.push_back(Row({.mainAxisAlignment = MainAxisAlignment::spaceBetween, .children = std::move(actions)}));
  }
  ViewRef card = Container({.padding = EdgeInsets::all(10),
                            .margin = EdgeInsets::symmetric(10, 4),
                            .decoration = BoxDecoration{.color = Color(0xFFFAFAFA),
                                                        .borderRadius = BorderRadius::circular(10),
                                                        .border = Border::all({.color = Color(0xFFE0E0E0), .width = 1})},
                            .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min,
                                             .children = std::move(lines)})});
  // The gesture lies around the whole card, and its key is built from the comment's own: a comment
  // with key k1 becomes "comment-k1".
  return GestureDetector({.key = ValueKey<std::string>("comment-" + comment.key), .onTap = std::move(open), .child = card});
}

ViewRef CommonCommentReplyWidget::build(BuildContext&) const {
  // The comment's key tells the bloc whose replies to fetch; the other fields say which content
  // the comment belongs to.
  const LoadReplies load{contentId, isFolderCourse, isFeed, comment.key};
  // Each replies page gets its own bloc, so its loading and errors do not touch the comments on
  // the page it was opened from.
  return BlocProvider<CommentRepliesBloc>({.create = [load](BuildContext&) {
                                             auto bloc = std::make_shared<CommentRepliesBloc>();
                                             bloc->add(load);
                                             return bloc;
                                           },
                                           .lazy = false,
                                           .child = std::make_shared<RepliesView>(comment, contentId, isFolderCourse, isFeed)});
}

// The left margin of 30, against 10 on a comment card, sets replies in below their comment. A
// reply has no tap action and no reply chip, so threads are one level deep.
ViewRef CommonCommentReplyCard::build(BuildContext&) const {
  return Container({.padding = EdgeInsets::all(10),
                    .margin = EdgeInsets::only(30, 4, 10, 4),
                    .decoration = BoxDecoration{.color = Color(0xFFEEEEEE), .borderRadius = BorderRadius::circular(10)},
                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                     .mainAxisSize = MainAxisSize::min,
                                     .children = {authorLine(reply.userName, reply.postedAt), SizedBox({.height = 6}),
                                                  Text(reply.userComment.value_or(""), {.style = TextStyle{.fontSize = 14}})}})});
}

}  // namespace app
