/*
 * Shows the free-course exams as a list of cards and opens an exam's classes in tabs. The page
 * provides its own bloc, which starts loading the exam list as soon as it is made, and the body is
 * redrawn from each state the bloc reports. A tap on a card builds the tab views from that card's
 * exam, so nothing more than the exam is passed on.
 */
#include "app/screens/free_courses/free_courses.h"

#include "app/blocs/free_courses/free_courses_bloc.h"
#include "app/helpers/page_route.h"
#include "app/screens/catalogue/course_views.h"
#include "app/screens/free_courses/free_course_live_upcoming.h"
#include "app/screens/free_courses/free_course_subject.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/state_views.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef FreeCourses::build(BuildContext&) const {
  // The title is copied for the builder, which uses it again in the empty message: a page titled
  // "Free Courses" would say "No Free Courses".
  const std::string title = this->title;
  auto body = BlocBuilder<FreeCoursesBloc>([title](BuildContext& context, const FreeCoursesState& state) -> ViewRef {
    if (const auto* error = std::get_if<FreeCoursesError>(&state))
      return catalogue::errorMessage(error->message, [bloc = &context.read<FreeCoursesBloc>()] { bloc->add(LoadExamList{}); });
    if (std::holds_alternative<NoExamList>(state)) return Center({.child = NoData({.message = "No " + title})});
    if (std::holds_alternative<ExamListLoading>(state)) return Loading();
    const auto* loaded = std::get_if<ExamListLoaded>(&state);
    // The subject states share this variant and would be shown as Offline, but this page's bloc is
    // only sent LoadExamList.
    if (!loaded) return Offline();
    Views cards;
    // An exam whose totalvideos is 0 gets no card, and the rest keep their order: counts of 4, 0
    // and 9 give two cards.
    for (const auto& exam : loaded->list)
      if (exam.totalvideos != 0) cards.push_back(FreeCoursesExamCard(exam));
    return ListView(std::move(cards), {.key = ValueKey<std::string>("free-exam-list")});
  });
  return BlocProvider<FreeCoursesBloc>(
      {.create =
           [](BuildContext&) {
             auto bloc = std::make_shared<FreeCoursesBloc>(NetworkHelper());
             bloc->add(LoadExamList{});
             return bloc;
           },
       .child = CustomScaffold({.body = body, .backgroundColor = Color(0xFFFAFAFA), .title = title})});
}

ViewRef FreeCoursesExamCard::build(BuildContext& context) const {
  auto exam = this->exam;
  auto open = [&context, exam] {
    // The first and last tabs are the same view and differ only in the flag, which is true for
    // live classes alone. Each tab receives its own copy of the exam.
    TabLayoutTabs tabs{{"Live and Upcoming", std::make_shared<FreeCourseLiveUpcoming>(exam, false)},
                       {"Recorded", std::make_shared<FreeCourseSubject>(exam)},
                       {"Live", std::make_shared<FreeCourseLiveUpcoming>(exam, true)}};
    moveTo(context, TabLayout({.title = exam.examName, .tabs = std::move(tabs), .useNestedScroll = true}));
  };
  // The exam's id is part of the key, so the cards in one list stay distinct as long as the ids
  // do.
  auto box = GestureDetector(
      {.key = ValueKey<std::string>("free-exam-" + exam.id),
       .onTap = open,
       .child = Container({.width = 160,
                           .height = 150,
                           .decoration = BoxDecoration{.color = Colors::white,
                                                       .borderRadius = BorderRadius::circular(10),
                                                       .border = Border::all(BorderSide{Colors::black, 1})},
                           .child = Column({.mainAxisAlignment = MainAxisAlignment::center,
                                            .children = {ImageBuilder({.imageUrl = exam.examLogo, .height = 60, .width = 60}),
                                                         SizedBox({.height = 8}),
                                                         Text(exam.examName, {.textAlign = TextAlign::center})}})})});
  // The category heading sits outside the gesture detector, so only the box below it opens the
  // exam. Each card draws its own heading; exams of one category are not grouped.
  return Padding({.padding = EdgeInsets::all(8),
                  .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                   .mainAxisSize = MainAxisSize::min,
                                   .children = {Padding({.padding = EdgeInsets::all(8),
                                                         .child = Text(exam.examCategory, {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold}})}),
                                                box}})});
}

}  // namespace app
