#include "app/screens/live/live_upcoming_card.h"

#include "app/helpers/live_video_helper.h"
#include "app/models/catalogue/carried_value.h"
#include "app/ui/buttons.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::textForm;

const IconData kLive{0xe639, "MaterialIcons", "live_tv"};
const IconData kLock{0xe897, "MaterialIcons", "lock"};

}  // namespace

ViewRef LiveUpcomingCard::build(BuildContext& context) const {
  const bool locked = textForm(live.isPurchased) != "1" && textForm(live.freeFlag) != "1";
  Views picture{Container({.width = 96, .height = 64, .color = Color(0xFF263238),
                           .child = Center({.child = Icon(kLive, {.size = 32, .color = Colors::white})})})};
  if (locked) picture.push_back(Positioned({.top = 4, .right = 4, .child = Icon(kLock, {.size = 18, .color = Colors::white})}));
  Views text{Text(textForm(live.title), {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::w600}, .maxLines = 2})};
  text.push_back(SizedBox({.height = 6}));
  if (isLive) {
    LiveClassItem item{live.isPurchased, live.freeFlag, live.courseId, live.id, live.ytFlag};
    const bool folderWise = textForm(live.folderWiseCourse) == "1";
    text.push_back(PrimaryButton({.onPressed = [&context, item, folderWise] {
                                    const VideoClickOptions options;
                                    LiveVideoHelper::videoClick(context, item, folderWise, options).detach();
                                  },
                                  .text = "Watch "}));
  } else {
    text.push_back(Text("Live at " + textForm(live.dateAndTime), {.style = TextStyle{.color = Color(0xFF616161)}}));
  }
  return Card({.child = Padding({.padding = EdgeInsets::all(10),
                                 .child = Row({.crossAxisAlignment = CrossAxisAlignment::start,
                                               .children = {Stack({.children = std::move(picture)}), SizedBox({.width = 12}),
                                                            Expanded({.child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                                                       .children = std::move(text)})})}})})});
}

}  // namespace app
