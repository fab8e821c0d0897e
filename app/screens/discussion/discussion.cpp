/*
 * Shows a list of doubts as cards and opens the form for a new one. The stored user is read first,
 * then the list is requested once from the shared DoubtBloc, and from then on the screen follows
 * the bloc's states. An add or a delete, wherever it was started, makes the listener request the
 * list again. The request is built in one function that the new-doubt form also uses, so both ask
 * for the same list.
 */
#include "app/screens/discussion/discussion.h"

#include "app/blocs/doubt/doubt_bloc.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/page_route.h"
#include "app/helpers/screen_metrics.h"
#include "app/screens/discussion/add_comments.h"
#include "app/screens/discussion/add_discusstion.h"
#include "app/screens/discussion/doubt_views.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "app/ui/style_convert.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using UserSnapshot = AsyncSnapshot<std::optional<models::SignInData>>;

class DiscussionState final : public State<Discussion> {
 public:
  ViewRef build(BuildContext&) override {
    ViewRef body = FutureBuilder<std::optional<models::SignInData>>(
        {.start = [] { return storage::LocalRepo().getUserData(); },
         .builder = [this](BuildContext& context, const UserSnapshot& snapshot) -> ViewRef {
           // The user id has to be known before the cards are built, because each card compares it
           // with the doubt's author.
           if (!snapshot.data || !*snapshot.data) return Loading();
           return list(context, (*snapshot.data)->userid);
         }});
    ViewRef add = FloatingActionButton(
        {.key = ValueKey<std::string>("add-discussion"),
         .onPressed = [this] {
           // The form gets the same filter as this list, so the reload it requests brings back the
           // doubts shown here.
           moveTo(context(), std::make_shared<AddDiscusstion>(view().myDoubts, view().courseId));
         },
         .backgroundColor = Colors::black,
         .child = Image::asset("assets/images/add_discussion.png", {.width = 25, .height = 25})});
    return CustomScaffold({.body = body,
                           .showAppBar = view().appBar,
                           .floatingActionButton = add,
                           .backgroundColor = toColor(UIHelper::getDoubtsBgColor()),
                           .title = view().title});
  }

 private:
  ViewRef list(BuildContext& context, const std::string& userId) {
    // This runs inside a builder, which can be called again on a rebuild; without the flag each of
    // those calls would send another request.
    if (!asked_) {
      asked_ = true;
      context.read<DoubtBloc>().add(doubtListRequest(view().myDoubts, view().courseId));
    }
    auto onState = [this](BuildContext& context, const DoubtState& state) {
      // Only DoubtLoaded replaces the remembered list. The exam and teacher states that the form
      // causes on the same bloc leave it untouched.
      if (const auto* loaded = std::get_if<DoubtLoaded>(&state)) remembered_ = loaded->doubts;
      if (std::holds_alternative<DoubtAdded>(state) || std::holds_alternative<DoubtDeleted>(state))
        context.read<DoubtBloc>().add(doubtListRequest(view().myDoubts, view().courseId));
    };
    // userId is captured by value because the builder is called after list() has returned.
    auto show = [this, userId](BuildContext&, const DoubtState& state) -> ViewRef {
      // An error or NoDoubts takes the place of the cards even when a list is remembered, so both
      // are tested before the fallback below.
      if (const auto* error = std::get_if<DoubtError>(&state))
        return Center(Padding({.padding = EdgeInsets::all(20), .child = Text(error->message, {.textAlign = TextAlign::center})}));
      if (std::holds_alternative<NoDoubts>(state)) return NoData();
      const auto* loaded = std::get_if<DoubtLoaded>(&state);
      // Any other state keeps the list in hand until the new one arrives.
      const auto& doubts = loaded ? loaded->doubts : remembered_;
      // Loading shows only when there is nothing to fall back on: two remembered doubts stay
      // visible during a reload, while an empty remembered list gives the loading view.
      if (!loaded && doubts.empty()) return Loading();
      Views cards;
      for (const auto& doubt : doubts) cards.push_back(std::make_shared<DoubtsCard>(doubt, userId));
      return ListView(std::move(cards));
    };
    return BlocConsumer<DoubtBloc>({.listener = onState, .builder = show});
  }

  bool asked_ = false;
  std::vector<models::DoubtData> remembered_;
};

}  // namespace

// doubtListRequest(true, "12") gives start "-1", course "12" and user ""; with false the user is
// "-1".
LoadDoubt doubtListRequest(bool myDoubts, const std::string& courseId) {
  return LoadDoubt{.start = "-1", .courseId = courseId, .userId = myDoubts ? "" : "-1"};
}

ViewRef courseDoubtsTab(std::string title, bool myDoubts, std::string courseId) {
  return std::make_shared<Discussion>(
      DiscussionOptions{.title = std::move(title), .myDoubts = myDoubts, .courseId = std::move(courseId), .appBar = false});
}

std::unique_ptr<StateBase> Discussion::createState() const { return std::make_unique<DiscussionState>(); }

ViewRef DoubtsCard::build(BuildContext& context) const {
  std::function<void()> onDelete;
  // The test for an empty id keeps a doubt without an author from matching an empty user id, which
  // would offer a delete button for it.
  if (!doubt.userId.empty() && doubt.userId == userId)
    onDelete = [&context, id = doubt.id] { context.read<DoubtBloc>().add(DeleteDoubt{id}); };
  // An empty onDelete makes authorRow leave the button out. The doubt's id keeps the keys of the
  // cards apart: id "7" gives "delete-doubt-7" here and "doubt-7" for the card.
  Views lines{doubt_views::authorRow(doubt.userName, doubt.datetime, std::move(onDelete), "delete-doubt-" + doubt.id)};
  if (!isBlank(doubt.teacherName)) {
    lines.push_back(SizedBox({.height = 6}));
    lines.push_back(Align({.alignment = Alignments::centerLeft, .child = doubt_views::teacherChip(doubt.teacherName)}));
  }
  lines.push_back(SizedBox({.height = 8}));
  lines.push_back(Text(doubt.doubt, {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold}}));
  if (!doubt.image.empty()) {
    lines.push_back(SizedBox({.height = 8}));
    lines.push_back(doubt_views::photo(doubt.image));
  }
  lines.push_back(Divider());
  // The tap handler keeps its own copy of the doubt, so the thread it opens does not depend on
  // this card still being there.
  return GestureDetector({.key = ValueKey<std::string>("doubt-" + doubt.id),
                          .onTap = [&context, doubt = doubt] { moveTo(context, std::make_shared<AddComments>(doubt)); },
                          .child = Container({.padding = EdgeInsets::symmetric(16, 10),
                                              .color = Colors::white,
                                              .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                               .mainAxisSize = MainAxisSize::min,
                                                               .children = std::move(lines)})})});
}

}  // namespace app
