/*
 * Shows the featured videos as a list of cards, or a message in its place. Building the page sends
 * a load event to the shared bloc, and the bloc's answering states redraw only the body inside the
 * scaffold.
 */
#include "app/screens/featured/featured_classes.h"

#include "app/blocs/featured_classes/featured_classes_bloc.h"
#include "app/screens/catalogue/course_views.h"
#include "app/screens/quick_links/quick_link_cards.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

class FeaturedClassesPageState final : public State<FeaturedClasses> {
 public:
  ViewRef build(BuildContext& context) override {
    // State changes rerun the BlocBuilder callback below and not this method, so the answer to
    // this event does not trigger another load.
    context.read<FeaturedClassesBloc>().add(LoadFeaturedClasses{"-1"});
    const std::string title = view().title;
    auto body = BlocBuilder<FeaturedClassesBloc>([title](BuildContext& context, const FeaturedClassesState& state) -> ViewRef {
      // Retry keeps a pointer to the bloc and sends the same event as the first load, so the bloc
      // has to outlive the error view.
      if (const auto* error = std::get_if<FeaturedClassesError>(&state))
        return catalogue::errorMessage(error->message, [bloc = &context.read<FeaturedClassesBloc>()] { bloc->add(LoadFeaturedClasses{"-1"}); });
      if (std::holds_alternative<FeaturedClassesNoVideos>(state)) return NoData({.message = "No " + title});
      if (std::holds_alternative<FeaturedClassesLoading>(state)) return Loading();
      const auto* loaded = std::get_if<FeaturedClassesLoaded>(&state);
      // Whatever state is left counts as offline, so a newly added state needs its own branch
      // above.
      if (!loaded) return Offline();
      Views cards;
      for (const auto& video : loaded->videos)
        cards.push_back(Padding({.padding = EdgeInsets::symmetric(10, 5), .child = getFeaturedVideoCard(video)}));
      return ListView(std::move(cards), {.key = ValueKey<std::string>("featured-videos")});
    });
    return CustomScaffold({.body = body, .backgroundColor = Color(0xFFF5F5F5), .title = title});
  }
};

}  // namespace

std::unique_ptr<StateBase> FeaturedClasses::createState() const { return std::make_unique<FeaturedClassesPageState>(); }

}  // namespace app
