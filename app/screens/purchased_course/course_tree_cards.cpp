/*
 * Draws the tiles and rows for subjects, topics and concepts, sharing one logo helper that falls
 * back to a book symbol. Subject and topic cards leave the tap to their caller. The concept card
 * borrows the topic card's look but supplies its own tap, which opens the recorded list with the
 * ids it carries.
 */
#include "app/screens/purchased_course/course_tree_cards.h"

#include "app/helpers/page_route.h"
#include "app/screens/purchased_course/course_tree_screens.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

const IconData kForward{0xe5e1, "MaterialIcons", "arrow_forward_ios"};
const IconData kBook{0xe865, "MaterialIcons", "book"};

// The symbol is drawn at 0.7 of the box, so a 64 logo gives 44.8 and a 40 logo 28. It stands in
// both for an empty address, where no request is made, and for a picture that fails to load.
ViewRef logoImage(const std::string& logo, double size) {
  if (logo.empty()) return Icon(kBook, {.size = size * 0.7, .color = Color(0xFF9E9E9E)});
  return Image::network(logo, {.width = size, .height = size, .fit = BoxFit::contain,
                               .errorView = Icon(kBook, {.size = size * 0.7, .color = Color(0xFF9E9E9E)})});
}

}  // namespace

ViewRef SubjectCard::build(BuildContext&) const {
  // The flex values share the height 3 to 1: 120 inside the padding gives 90 to the logo and 30 to
  // the name. Expanded needs a bounded height, so the card belongs in a grid cell or a sized box.
  return InkWell({.onTap = onTap,
                  .child = Container({.padding = EdgeInsets::all(8),
                                      .decoration = BoxDecoration{.color = Colors::white,
                                                                  .borderRadius = BorderRadius::circular(8),
                                                                  .border = Border::all(BorderSide{.color = Color(0xFFE0E0E0)})},
                                      .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                       .children = {Expanded({.flex = 3, .child = Center({.child = logoImage(logo, 64)})}),
                                                                    Expanded({.flex = 1,
                                                                              .child = Center({.child = Text(name, {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::w600},
                                                                                                                   .maxLines = 2,
                                                                                                                   .overflow = TextOverflow::ellipsis,
                                                                                                                   .textAlign = TextAlign::center})})})}})})});
}

// The constructor takes name before logo, the reverse of SubjectCard; both are strings, so a
// mix-up compiles.
ViewRef TopicCard::build(BuildContext&) const {
  // A radius of 20 on a 40 by 40 box cuts the logo to a circle.
  return Card({.child = ListTile({.leading = ClipRRect({.borderRadius = BorderRadius::circular(20),
                                                        .child = SizedBox({.width = 40, .height = 40, .child = logoImage(logo, 40)})}),
                                  .title = Text(name, {.style = TextStyle{.fontSize = 18, .fontWeight = FontWeight::bold}, .maxLines = 2}),
                                  .trailing = Icon(kForward, {.size = 18}),
                                  .onTap = onTap})});
}

ViewRef ConceptCard::build(BuildContext& context) const {
  // The closure copies the whole card, since the tap comes after build has returned and this card
  // object may have been replaced by then. The context is held by reference and must still be
  // alive at the tap.
  return TopicCard(concept_.conceptName, concept_.conceptLogo, [&context, view = *this] {
    moveTo(context, std::make_shared<CourseRecorded>(CourseRecordedOptions{.courseId = view.courseId,
                                                                           .subjectId = view.subjectId,
                                                                           .topicId = view.topicId,
                                                                           .isPurchased = view.isPurchased,
                                                                           .conceptId = view.concept_.conceptid,
                                                                           .course = view.course}));
  });
}

}  // namespace app
