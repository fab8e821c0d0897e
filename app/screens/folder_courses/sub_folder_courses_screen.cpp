/*
 * Lists the courses inside a combo course from a bloc whose states are told apart by a request
 * tag. Each request takes a new tag, and the list draws a state just when its tag equals the
 * latest one, so a late answer to an earlier request is ignored.
 */
#include "app/screens/folder_courses/sub_folder_courses_screen.h"

#include "app/blocs/purchased_course/purchased_course_event.h"
#include "app/blocs/sub_folder_courses/sub_folder_courses_bloc.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/folder_courses/folder_level_course_tile.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// The tag of the request a state answers, or nullopt for state types that carry none.
CourseRequestTag tagOf(const SubFolderCoursesState& state) {
  return std::visit([](const auto& s) -> CourseRequestTag {
    if constexpr (requires { s.tag; })
      return s.tag;
    else
      return std::nullopt;
  }, state);
}

class SubFolderCoursesViewState final : public State<SubFolderCoursesScreen> {
 public:
  void initState() override { ask(); }
  // An updated view asks again under a new tag, even when the course id is unchanged.
  void didUpdateView(const SubFolderCoursesScreen&) override { ask(); }

  ViewRef build(BuildContext&) override {
    // The builder and `buildWhen` share this copy, so both judge states by the same tag until the
    // next build.
    const CourseRequestTag tag = tag_;
    // The retry changes `tag_`, and without setState the list would go on waiting for the old tag.
    auto retry = guarded([this] { setState([&] { ask(); }); });
    auto list = BlocBuilder<SubFolderCoursesBloc>(
        [tag, retry](BuildContext&, const SubFolderCoursesState& state) -> ViewRef {
          if (tagOf(state) != tag) return SizedBox::shrink();
          if (const auto* loaded = std::get_if<SubFolderCoursesLoadedState>(&state)) {
            Views cards;
            for (const auto& course : loaded->courses)
              cards.push_back(std::make_shared<FolderLevelCourseTile>(course, FolderLevelCourseTileOptions{.replaceOnOpen = true, .hideOverview = true}));
            return ListView(std::move(cards), {.padding = EdgeInsets::only(8, 0, 0, 0)});
          }
          if (std::holds_alternative<SubFolderCoursesErrorState>(state)) return UIHelper::commonErrorMessage(retry);
          if (std::holds_alternative<SubFolderCoursesNoDataState>(state)) return NoData({.message = "No Contents Available"});
          return Loading();
        },
        {.buildWhen = [tag](const SubFolderCoursesState&, const SubFolderCoursesState& next) { return tagOf(next) == tag; }});
    return CustomScaffold({.body = list, .showAppBar = false, .backgroundColor = Colors::white});
  }

 private:
  void ask() {
    tag_ = nextCourseRequestTag();
    // The tag is captured by value: if two requests are made before the frame ends, each event
    // keeps its own tag and the later one matches `tag_`.
    addPostFrameCallback([this, tag = tag_] {
      context().read<SubFolderCoursesBloc>().add(LoadSubFolderCoursesEvent{"10", view().courseId, tag});
    });
  }

  CourseRequestTag tag_;
};

}  // namespace

std::unique_ptr<StateBase> SubFolderCoursesScreen::createState() const { return std::make_unique<SubFolderCoursesViewState>(); }

}  // namespace app
