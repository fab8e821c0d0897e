/*
 * Shows the sample items of one course in a list that grows page by page. The view's state asks
 * CourseDemoBloc for the first page when it is set up, then redraws from the states the bloc
 * reports, and scrolling near the end sends the request for more. The items are kept in the bloc's
 * states and not here, so rows already fetched stay on screen during a further load or after an
 * error.
 */
#include "app/screens/course_demo/course_demo_screen.h"

#include "app/blocs/course_demo/course_demo_bloc.h"
#include "app/helpers/style_helper.h"
#include "app/models/catalogue/carried_value.h"
#include "app/ui/state_views.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::textForm;

// The pointer leads into `state` itself and is good only while that state lives. Null means a
// state that carries no list.
const CourseDemoItems* itemsOf(const CourseDemoState& state) {
  if (const auto* loading = std::get_if<CourseDemoLoading>(&state)) return &loading->items;
  if (const auto* loaded = std::get_if<CourseDemoLoaded>(&state)) return &loaded->items;
  if (const auto* error = std::get_if<CourseDemoError>(&state)) return &error->items;
  return nullptr;
}

class CourseDemoScreenState final : public State<CourseDemoScreen> {
 public:
  void initState() override {
    bloc_ = &context().read<CourseDemoBloc>();
    const auto& course = view().course;
    bloc_->add(LoadCourseDemoData{.start = "0",
                                  .courseId = textForm(course.id),
                                  .folderWiseCourse = textForm(course.folderWiseCourse)});
  }

  ViewRef build(BuildContext&) override {
    auto body = BlocBuilder<CourseDemoBloc>([this](BuildContext&, const CourseDemoState& state) { return bodyFor(state); });
    if (view().scrollDirection == engine::Axis::horizontal) return body;
    return Scaffold({.body = body,
                     .backgroundColor = view().backgroundColor.value_or(Color(0xFFFAFAFA)),
                     .resizeToAvoidBottomInset = false});
  }

 private:
  void onScroll(const ScrollMetrics& position) {
    // With an extent of 1000 and a distance of 300, position 699 is ignored and 700 asks for more.
    if (position.pixels < position.maxScrollExtent - CourseDemoScreen::kLoadMoreDistance) return;
    // Scroll reports keep coming near the end, so a load in progress must block further requests.
    // An error state does not block them: scrolling again sends the request anew.
    if (std::holds_alternative<CourseDemoLoading>(bloc_->state())) return;
    bloc_->add(LoadMoreCourseDemoData{});
  }

  ViewRef bodyFor(const CourseDemoState& state) {
    const auto& screen = view();
    if (std::holds_alternative<CourseDemoNoData>(state)) {
      if (screen.scrollDirection == engine::Axis::horizontal) return SizedBox::shrink();
      return NoData({.message = "No data found !"});
    }
    const CourseDemoItems* items = itemsOf(state);
    if (!items) return Loading();
    const bool loading = std::holds_alternative<CourseDemoLoading>(state);
    // A load adds one row for the spinner: with 20 items the count is 21 and index 20 falls past
    // the items. A load with no items yet shows the spinner alone.
    const int count = static_cast<int>(items->size()) + (loading ? 1 : 0);
    auto course = screen.course;
    // The row builder may run after the bloc has replaced `state`, so it works on copies.
    auto shown = *items;
    auto list = ListView::builder(
        count,
        [shown, course](BuildContext&, int index) -> ViewRef {
          if (index >= static_cast<int>(shown.size()))
            return Padding({.padding = EdgeInsets::symmetric(0, 16), .child = Center({.child = CircularProgressIndicator()})});
          return StyleHelper::getFolderCourseContentCard(shown[static_cast<std::size_t>(index)], course, {});
        },
        {.key = ValueKey<std::string>("course-demo-list"),
         .controller = &controller_,
         .scrollDirection = screen.scrollDirection,
         .padding = screen.padding.value_or(EdgeInsets{}),
         .onScroll = [this](const ScrollMetrics& position) { onScroll(position); }});
    Views column;
    if (screen.header) column.push_back(screen.header);
    column.push_back(Expanded({.child = list}));
    auto box = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)});
    if (screen.height) return SizedBox({.height = *screen.height, .child = box});
    return box;
  }

  CourseDemoBloc* bloc_ = nullptr;
  ScrollController controller_;
};

}  // namespace

std::unique_ptr<StateBase> CourseDemoScreen::createState() const { return std::make_unique<CourseDemoScreenState>(); }

}  // namespace app
