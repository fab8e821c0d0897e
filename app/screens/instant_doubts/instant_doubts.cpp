/*
 * Takes a photographed question to a list of matched questions and on to a video answer. A source
 * tile starts askWithPhoto, which picks and uploads the picture, sends its address to AskDoubtBloc
 * and opens ViewAnswersListScreen. That screen draws whatever state the bloc is in, and a tap on a
 * match sends LoadAnswer to ViewAnswerBloc before opening ViewVideoAnswer. The pages hand each
 * other no arguments: they meet in the two blocs, which must be reachable from the context of each
 * page that reads them.
 */
#include "app/screens/instant_doubts/instant_doubts.h"

#include "app/blocs/ask_doubt/ask_doubt_bloc.h"
#include "app/blocs/view_answers/view_answer_bloc.h"
#include "app/helpers/bucket_file_upload_helper.h"
#include "app/helpers/error_text.h"
#include "app/helpers/page_route.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/instant_doubts/view_video_answer.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/sheets/image_source_tiles.h"
#include "app/ui/state_views.h"
#include "app/ui/style_convert.h"
#include "engine/nav/navigator.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Pick, upload, ask, show the matches. The bloc and the messenger are taken before the first
// wait: the student may leave meanwhile.
Future<void> askWithPhoto(BuildContext& context, PictureSource source) {
  AskDoubtBloc* bloc = &context.read<AskDoubtBloc>();
  // The navigator is looked up early too, so that the push at the end needs no lookup after the
  // waits.
  NavigatorState* navigator = &Navigator::of(context);
  auto showMessage = UIHelper::messageSinkFor(context);
  std::optional<std::filesystem::path> file;
  try {
    file = co_await pickImage(source);
  } catch (...) {
    // The exception has to be read inside the handler, where it is still the current one.
    showMessage(errorText(std::current_exception()));
    co_return;
  }
  // No file and no exception means nothing was chosen: the student gets a message and nothing is
  // uploaded.
  if (!file) {
    showMessage("No Image selected");
    co_return;
  }
  std::string address;
  try {
    // The file is moved into the upload and must not be used after this line.
    address = co_await BucketFileUploadHelper::uploadFile(context, std::move(*file), Mime::image);
  } catch (...) {
    co_return;  // the upload has said why; nothing is asked
  }
  // The request goes out before the page opens, because ViewAnswersListScreen only follows the
  // bloc and never asks by itself.
  bloc->add(LoadApi{address});
  navigator->push(pageRoute(std::make_shared<ViewAnswersListScreen>())).ignore();
}

}  // namespace

ViewRef InstantDoubts::build(BuildContext&) const {
  // One handler serves both tiles, with the source telling them apart. The tap cannot wait for the
  // coroutine, so it is detached and runs on by itself.
  auto onTap = [](BuildContext& context, PictureSource source) { askWithPhoto(context, source).detach(); };
  ViewRef content = SingleChildScrollView(Padding(
      {.padding = EdgeInsets::symmetric(15, 10),
       .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                        .children = {Text("Just upload the question image and get video solutions instantly",
                                          {.style = TextStyle{.color = Color(0xFF616161), .fontSize = 16, .fontWeight = FontWeight::w500}}),
                                     SizedBox({.height = 16}),
                                     imageSourceTile(PictureSource::camera, "Click an image", onTap),
                                     SizedBox({.height = 16}),
                                     imageSourceTile(PictureSource::gallery, "Select from gallery", onTap)}})}));
  return CustomScaffold({.body = content, .showDrawer = false, .backgroundColor = Colors::white, .title = title});
}

ViewRef ViewAnswersListScreen::build(BuildContext&) const {
  return BlocBuilder<AskDoubtBloc>([](BuildContext& context, const AskDoubtState& state) -> ViewRef {
    // An answer without matches and a failed request get different pages: the empty view here, the
    // offline view below.
    if (std::holds_alternative<AskDoubtNoData>(state))
      return CustomScaffold({.body = NoData(), .showDrawer = false, .backgroundColor = Colors::white});
    if (std::holds_alternative<AskDoubtError>(state)) return Scaffold({.body = Offline()});
    const auto* loaded = std::get_if<AskDoubtLoaded>(&state);
    // Any state not handled above counts as loading, including one from before the request has
    // been taken up.
    if (!loaded) return Scaffold({.body = Loading(), .backgroundColor = Colors::white});
    ViewAnswerBloc& answers = context.read<ViewAnswerBloc>();
    // The heading is the first row, so match 0 is row 1 of the list.
    Views rows{Padding({.padding = EdgeInsets::symmetric(16, 12),
                        .child = Text("Matched Questions", {.style = inPageColour(toTextStyle(StyleHelper::mainHeadingStyle()))})})};
    // Each row takes its own copy of the asked question and the match, so it does not depend on
    // the bloc keeping this state.
    for (const auto& match : *loaded->question.matchedQuestions)
      rows.push_back(std::make_shared<ViewAnswerListViewItem>(answers, loaded->question, match));
    return CustomScaffold({.body = ListView(std::move(rows)), .showDrawer = false, .backgroundColor = Colors::white});
  });
}

ViewRef ViewAnswerListViewItem::build(BuildContext& context) const {
  const TextStyle grey{.color = Color(0xFF757575), .fontSize = 13};
  ViewRef lines = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                          .mainAxisSize = MainAxisSize::min,
                          .children = {Text(match.ocrText, {.style = TextStyle{.fontSize = 15}}), SizedBox({.height = 4}),
                                       Text(match.chapter, {.style = grey}),
                                       Align({.alignment = Alignments::centerRight,
                                              .child = Text(match.subject, {.style = TextStyle{.color = Color(0xFF757575), .fontSize = 13,
                                                                                                .fontWeight = FontWeight::bold}})}),
                                       Divider()}});
  // The handler copies the bloc pointer and both ids, so it does not reach back into this view
  // object when tapped.
  return GestureDetector({.key = ValueKey<std::string>("match-" + match.questionId),
                          .onTap = [&context, bloc = bloc, parent = asked.questionId, question = match.questionId] {
                            // The asked question goes first as the parent, the tapped match
                            // second. The event is sent before the page opens, since
                            // ViewVideoAnswer does not request an answer itself.
                            bloc->add(LoadAnswer{parent, question});
                            moveTo(context, std::make_shared<ViewVideoAnswer>());
                          },
                          .child = Padding({.padding = EdgeInsets::symmetric(16, 6), .child = lines})});
}

}  // namespace app
