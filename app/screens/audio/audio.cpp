/*
 * Lists audio items as cards and plays one in the recorded-video player. The screen asks the bloc
 * for the list once, and audioBody turns each bloc state into a loading, empty, list or offline
 * view. A card keeps its link enciphered until "Play" is pressed; then audioPlayerArgs deciphers
 * it and builds the player's arguments.
 */
#include "app/screens/audio/audio.h"

#include "app/api/security.h"
#include "app/blocs/audio/audio_bloc.h"
#include "app/helpers/logging.h"
#include "app/helpers/page_route.h"
#include "app/screens/video_player/player_targets.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// The page title doubles as the noun of the empty message: "Podcasts" gives "No Podcasts".
ViewRef audioBody(const AudioState& state, const std::string& title) {
  if (std::holds_alternative<AudioLoading>(state)) return std::make_shared<Loading>();
  if (std::holds_alternative<AudioNoData>(state)) return std::make_shared<NoData>(NoDataOptions{.message = "No " + title});
  // The builder holds its own copy of the list, because it can be called after this function
  // returns, when the `state` reference may no longer be valid.
  if (const auto* loaded = std::get_if<AudioLoaded>(&state))
    return std::make_shared<CustomListBuilder>(CustomListBuilderOptions{
        .itemCount = static_cast<int>(loaded->list.size()),
        .itemBuilder = [list = loaded->list](BuildContext&, int index) -> ViewRef {
          return std::make_shared<AudioCard>(list[static_cast<std::size_t>(index)]);
        },
        .shrinkWrap = false});
  // The failure's text is not shown.
  return std::make_shared<Offline>();
}

class AudioState_ final : public State<Audio> {
 public:
  // Requested here and not in build, so a rebuild does not load the list again.
  void initState() override { context().read<AudioBloc>().add(LoadAudio{"-1"}); }

  ViewRef build(BuildContext&) override {
    // A local copy lets the builder capture the title by value instead of holding on to this state
    // object.
    const std::string title = view().title;
    return std::make_shared<CustomScaffold>(CustomScaffoldOptions{
        .body = BlocBuilder<AudioBloc>([title](BuildContext&, const AudioState& state) { return audioBody(state, title); }),
        .showAppBar = true,
        .showDrawer = false,
        .backgroundColor = Colors::white,
        .title = title});
  }
};

}  // namespace

std::unique_ptr<StateBase> Audio::createState() const { return std::make_unique<AudioState_>(); }

// Fills in what an audio item has and leaves the model's other fields at their defaults. isDrm
// therefore stays false, and the player uses `url`, not mpdLink. An exception from the deciphering
// passes through to the caller, so a new caller needs a handler like the one in AudioCard.
RecordedVideoPlayerArgs audioPlayerArgs(const models::AudioData& audio) {
  RecordedVideoPlayerArgs args;
  args.model.id = audio.id;
  args.model.url = Security::decrypt(audio.downloadLink);  // never `link`
  args.model.title = audio.title;
  args.isFolderWise = false;
  args.playInPortrait = false;
  // The course record is made from the id alone, not from the whole audio item.
  args.item = models::CourseRecordData::fromAudioData(audio.id);
  args.hideCompletion = true;
  return args;
}

ViewRef AudioCard::build(BuildContext& context) const {
  // The audio is copied into the handler, but the context is held by reference and must still
  // exist when the button is pressed.
  auto play = [&context, audio = audio] {
    try {
      // The arguments are built before moveTo is entered, so a link that fails to decipher leaves
      // the current page in place and just writes a debug line.
      moveTo(context, RecordedVideoPlayer(audioPlayerArgs(audio)));
    } catch (const std::exception& error) {
      // A link that is not enciphered opens nothing.
      dLog(std::string("AudioCard - ") + error.what());
    }
  };
  // The gap between cards sits outside the bordered box.
  return Padding({.padding = EdgeInsets::symmetric(12, 6),
                  .child = Container({.padding = EdgeInsets::all(12),
                                      .decoration = BoxDecoration{.color = Colors::white,
                                                                  .borderRadius = BorderRadius::circular(10),
                                                                  .border = Border::all(BorderSide{.color = Color(0xFFE0E0E0), .width = 1})},
                                      .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                       .children = {Image::asset("assets/images/audio_content.png", {.width = 50, .height = 50}),
                                                                    SizedBox({.height = 8}),
                                                                    Text(audio.title, {.style = TextStyle{.color = Colors::black, .fontSize = 15,
                                                                                                          .fontWeight = FontWeight::w600}}),
                                                                    SizedBox({.height = 10}),
                                                                    PrimaryButton({.onPressed = play, .text = "Play", .isFullWidth = true})}})})});
}

}  // namespace app
