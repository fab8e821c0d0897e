/*
 * Shows a doubt with its comments and lets the student add or delete one, with all traffic going
 * through the DoubtBloc. The thread page sends a load request on its first build and draws the
 * comment states that come back; after a comment is added or deleted it sends the same request
 * again. Tapping the bar at the bottom opens a sheet with its own state, which holds the text and
 * an optional picture. Sending from there uploads the picture first, because the comment carries
 * its URL, then hands the comment to the bloc and closes the sheet.
 */
#include "app/screens/discussion/add_comments.h"

#include <filesystem>

#include "app/blocs/doubt/doubt_bloc.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/helpers/bucket_file_upload_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/discussion/doubt_views.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/sheets/upload_media_pop_up.h"
#include "app/ui/state_views.h"
#include "engine/nav/navigator.h"
#include "engine/nav/route.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using UserSnapshot = AsyncSnapshot<std::optional<models::SignInData>>;

const Color pageGrey{0xFFF5F5F5};
const Color lineGrey{0xFFE0E0E0};
constexpr const char* kHint = "Write about the problem";

// Used for the first load and for every reload by the page, so both ask for the same list. The
// sheet builds an equal request itself after sending; a change to the second argument has to be
// made there too.
LoadAddDoubtComment threadRequest(const models::DoubtData& doubt) { return LoadAddDoubtComment{doubt.id, "-1"}; }

// The doubt's card at the top of the thread. The teacher chip and the photo are added together
// with their spacing, so a doubt without them leaves no gap.
ViewRef doubtBox(const models::DoubtData& doubt) {
  Views lines{doubt_views::authorRow(doubt.userName, doubt.datetime)};
  if (!isBlank(doubt.teacherName)) {
    lines.push_back(SizedBox({.height = 6}));
    lines.push_back(Align({.alignment = Alignments::centerLeft, .child = doubt_views::teacherChip(doubt.teacherName)}));
  }
  lines.push_back(SizedBox({.height = 8}));
  lines.push_back(Text(doubt.doubt, {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::w600}}));
  if (!doubt.image.empty()) {
    lines.push_back(SizedBox({.height = 8}));
    lines.push_back(doubt_views::photo(doubt.image));
  }
  return Container({.padding = EdgeInsets::all(12),
                    .margin = EdgeInsets::all(12),
                    .decoration = BoxDecoration{.color = Colors::white,
                                                .borderRadius = BorderRadius::circular(10),
                                                .border = Border::all({.color = lineGrey, .width = 1})},
                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                     .mainAxisSize = MainAxisSize::min,
                                     .children = std::move(lines)})});
}

// Draws both the passive bar of the page and the working one of the sheet. They can be on screen
// together, so the prefix in keys sets their icons apart: "bar-" gives "bar-attachment", the
// sheet's empty prefix gives "attachment".
ViewRef writeBar(const std::string& keys, ViewRef middle, std::function<void()> onAttach, std::function<void()> onAdd) {
  auto icon = [&keys](const char* key, const char* asset, std::function<void()> onTap) -> ViewRef {
    return GestureDetector({.key = ValueKey<std::string>(keys + key),
                            .onTap = std::move(onTap),
                            .child = Padding({.padding = EdgeInsets::all(6), .child = Image::asset(asset, {.width = 26, .height = 26})})});
  };
  return Container({.padding = EdgeInsets::symmetric(8, 6),
                    .margin = EdgeInsets::all(8),
                    .decoration = BoxDecoration{.color = Colors::white, .borderRadius = BorderRadius::circular(24),
                                                .border = Border::all({.color = lineGrey, .width = 1})},
                    .child = Row({.crossAxisAlignment = CrossAxisAlignment::center,
                                  .children = {icon("attachment", "assets/images/attachment.png", std::move(onAttach)),
                                               Expanded({.child = std::move(middle)}),
                                               icon("add-comment", "assets/images/add_doubt.png", std::move(onAdd))}})});
}

// The state of the thread page. It keeps no comments of its own: they live in the bloc's states,
// and the page asks for them and redraws when they arrive.
class AddCommentsState final : public State<AddComments> {
 public:
  ViewRef build(BuildContext& context) override {
    // build() can run many times, and without this flag each run would send another request.
    if (!asked_) {
      asked_ = true;
      context.read<DoubtBloc>().add(threadRequest(view().doubt));
    }
    ViewRef body = FutureBuilder<std::optional<models::SignInData>>(
        {.start = [] { return storage::LocalRepo().getUserData(); },
         .builder = [this](BuildContext&, const UserSnapshot& snapshot) -> ViewRef {
           // The cards need the user id to decide who gets a delete button, so the thread waits
           // for the record. While there is none, the loading view stays.
           if (!snapshot.data || !*snapshot.data) return Loading();
           return thread((*snapshot.data)->userid);
         }});
    const models::DoubtData doubt = view().doubt;
    // The handler takes a copy of the doubt and the Builder's own context, so it needs nothing
    // from this state. AbsorbPointer keeps touches from the bar's inner parts, which makes the
    // whole bar one tap target that opens the sheet.
    ViewRef bar = Builder([doubt](BuildContext& context) -> ViewRef {
      auto open = [&context, doubt] { _openAddCommentDialog(context, doubt); };
      return GestureDetector({.key = ValueKey<std::string>("write-comment"),
                              .onTap = open,
                              .child = AbsorbPointer({.child = writeBar("bar-", Text(kHint, {.style = TextStyle{.color = Color(0xFF9E9E9E)}}),
                                                                        open, open)})});
    });
    ViewRef page = Column({.children = {Expanded({.child = body}), bar}});
    return BlocListener<DoubtBloc>(
        [this](BuildContext& context, const DoubtState& state) {
          // Both signals mean that the list on screen is out of date. A card's delete button sends
          // just DeleteComment, so this is where the thread gets refreshed after it.
          if (std::holds_alternative<CommentAdded>(state) || std::holds_alternative<CommentDeleted>(state))
            context.read<DoubtBloc>().add(threadRequest(view().doubt));
        },
        CustomScaffold({.body = page, .showDrawer = false, .backgroundColor = pageGrey}));
  }

  // The sheet's outcome reaches the page through the bloc, so the result of showing it is ignored.
  static void _openAddCommentDialog(BuildContext& context, const models::DoubtData& doubt) {
    BottomSheetHelper()
        .showCustomBottomSheet(context, true, [doubt](BuildContext&) -> ViewRef { return std::make_shared<AddCommentWidget>(doubt); })
        .ignore();
  }

 private:
  // Just the comments sit inside the BlocBuilder; the doubt's card is outside it and stays put
  // while the list below changes. The two scroll together as one column.
  ViewRef thread(const std::string& userId) {
    ViewRef comments = BlocBuilder<DoubtBloc>(
        [userId](BuildContext&, const DoubtState& state) -> ViewRef {
          if (const auto* loaded = std::get_if<AddDoubtCommentLoaded>(&state)) {
            Views cards;
            for (const auto& comment : loaded->comments) cards.push_back(std::make_shared<AddDoubtCommentCard>(comment, userId));
            return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min, .children = std::move(cards)});
          }
          if (std::holds_alternative<AddDoubtCommentNoData>(state))
            return Column({.mainAxisSize = MainAxisSize::min, .children = {SizedBox({.height = 150}), NoData()}});
          if (const auto* error = std::get_if<AddDoubtCommentError>(&state))
            return Center(Padding({.padding = EdgeInsets::all(20), .child = Text(error->message, {.textAlign = TextAlign::center})}));
          // Reached when the bloc's state at the first build is of another kind, for example
          // before the answer to the request has come.
          return SizedBox::shrink();
        },
        {.buildWhen = [](const DoubtState&, const DoubtState& next) {
           // The bloc also says things that are no list, such as CommentAdded. Letting those
           // through would hit the empty fallback above and blank the thread until the reload
           // arrives.
           return std::holds_alternative<AddDoubtCommentLoaded>(next) || std::holds_alternative<AddDoubtCommentNoData>(next) ||
                  std::holds_alternative<AddDoubtCommentError>(next);
         }});
    return SingleChildScrollView(Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                         .mainAxisSize = MainAxisSize::min,
                                         .children = {doubtBox(view().doubt), comments}}));
  }

  bool asked_ = false;
};

// The state of the sheet: the typed text and the picked picture, both kept until the comment is
// sent or the sheet goes away.
class AddCommentWidgetState final : public State<AddCommentWidget> {
 public:
  ViewRef build(BuildContext& context) override {
    Views parts;
    // The preview exists while a picture is picked. Its close button clears the path inside
    // setState(), which redraws the sheet without the preview and also means that nothing is
    // uploaded on sending.
    if (pickedImagePath) {
      ViewRef close = GestureDetector({.key = ValueKey<std::string>("remove-picture"),
                                       .onTap = [this] { setState([this] { pickedImagePath.reset(); }); },
                                       .child = Container({.width = 24, .height = 24,
                                                           .decoration = BoxDecoration{.color = Colors::black, .shape = BoxShape::circle},
                                                           .child = Icon(Icons::close, {.size = 16, .color = Colors::white})})});
      parts.push_back(Padding({.padding = EdgeInsets::all(8),
                               .child = AspectRatio({.aspectRatio = 16.0 / 9.0,
                                                     .child = Stack({.children = {Positioned::fill(Image::file(pickedImagePath->string(), {.fit = BoxFit::cover})),
                                                                                  Positioned({.top = 6, .right = 6, .child = close})}})})}));
    }
    // Without an upper line limit the field starts at one line and grows with the text.
    ViewRef field = TextField({.key = ValueKey<std::string>("comment-text"),
                               .controller = &msgController,
                               .decoration = InputDecoration{.hintText = kHint},
                               .keyboardType = TextInputType::multiline,
                               .maxLines = std::nullopt,
                               .minLines = 1});
    // Both actions are coroutines started from plain callbacks, so they are detached and run on by
    // themselves.
    parts.push_back(writeBar("", field, [this] { _openMediaPicker().detach(); }, [this] { onAddCommentButtonPressed().detach(); }));
    // Lifts the sheet above the on-screen keyboard: with a bottom inset of 300 the content gets
    // 300 of padding below it, with no keyboard 0.
    const double keyboard = MediaQuery::of(context).viewInsets.bottom;
    return Padding({.padding = EdgeInsets::only(0, 0, 0, keyboard),
                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min, .children = std::move(parts)})});
  }

 private:
  Future<void> _openMediaPicker() {
    auto picked = co_await BottomSheetHelper().showCustomBottomSheet<std::filesystem::path>(
        context(), false, [](BuildContext&) -> ViewRef { return std::make_shared<UploadMediaPopUp>(); });
    // The picker may be closed without a choice, which leaves an earlier picture in place. The
    // sheet itself may also have gone while the picker was open, so mounted() is checked before
    // the state is changed.
    if (picked && mounted()) setState([this, &picked] { pickedImagePath = std::move(*picked); });
  }

  // Checks the text, uploads the picture if there is one, then sends the comment and closes the
  // sheet. The bloc, route, doubt id, text and picture path are all taken into locals before the
  // first co_await, and the code after it works from those.
  Future<void> onAddCommentButtonPressed() {
    BuildContext& context = this->context();
    const std::string text = msgController.text();
    // A picture alone is not enough: blank text ends the call here, before the loader is shown.
    if (isBlank(text)) {
      UIHelper::showMessage(context, "message cannot be empty");
      co_return;
    }
    // Nothing of this state is touched after the upload: the sheet closes with it.
    DoubtBloc* bloc = &context.read<DoubtBloc>();
    Route* sheet = ModalRoute::of(context);
    const std::string doubtId = view().doubt.id;
    const std::optional<std::filesystem::path> picture = pickedImagePath;
    // From here on, each way out has to close this loader, or it would stay over the page. That is
    // why the failing upload closes it before returning.
    RouteRef loader = UIHelper::showLoaderDialog(context);
    // Stays empty when no picture was picked. The comment is then sent with an empty image, and a
    // card draws no photo for that.
    std::string imageUrl;
    if (picture) {
      try {
        imageUrl = co_await BucketFileUploadHelper::uploadFile(context, *picture, Mime::image);
      } catch (...) {
        // The helper has told the student; nothing is sent and the sheet keeps what was typed.
        UIHelper::closeRoute(*loader);
        co_return;
      }
    }
    // The comment goes to the bloc before the request for the list. The page's listener asks for
    // the list once more on CommentAdded, so a first answer that doesn't have the new comment yet
    // is followed by another.
    bloc->add(AddComment{doubtId, text, imageUrl});
    bloc->add(LoadAddDoubtComment{doubtId, "-1"});
    // The loader was opened on top of the sheet, so it goes first. The sheet's route was looked up
    // before the upload and is null when the widget isn't shown in a modal route.
    UIHelper::closeRoute(*loader);
    if (sheet) UIHelper::closeRoute(*sheet);
  }

  TextEditingController msgController;
  std::optional<std::filesystem::path> pickedImagePath;
};

}  // namespace

std::unique_ptr<StateBase> AddComments::createState() const { return std::make_unique<AddCommentsState>(); }
std::unique_ptr<StateBase> AddCommentWidget::createState() const { return std::make_unique<AddCommentWidgetState>(); }

ViewRef AddDoubtCommentCard::build(BuildContext& context) const {
  // Stays an empty function for other people's comments. The check for an empty id is needed
  // because a comment without an author and a user without an id would otherwise compare equal and
  // get the button.
  std::function<void()> onDelete;
  if (!comment.userId.empty() && comment.userId == currentUserId)
    onDelete = [&context, id = comment.id] { context.read<DoubtBloc>().add(DeleteComment{id}); };
  // The comment's id goes into the keys of the card and its delete button, so each card in the
  // list can be told apart.
  Views lines{doubt_views::authorRow(comment.userName, comment.datetime, std::move(onDelete), "delete-comment-" + comment.id),
              SizedBox({.height = 6}),
              Container({.padding = EdgeInsets::only(10, 2, 0, 2),
                         .margin = EdgeInsets::only(14, 0, 0, 0),
                         .decoration = BoxDecoration{.border = Border{.left = BorderSide{.color = lineGrey, .width = 2}}},
                         .child = Text(comment.comment, {.style = TextStyle{.fontSize = 14}})})};
  if (!comment.image.empty()) {
    lines.push_back(SizedBox({.height = 8}));
    lines.push_back(doubt_views::photo(comment.image));
  }
  return Container({.key = ValueKey<std::string>("comment-" + comment.id),
                    .padding = EdgeInsets::symmetric(16, 10),
                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min, .children = std::move(lines)})});
}

}  // namespace app
