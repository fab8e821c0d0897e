/*
 * Lists a course's chat rooms and opens the one tapped. The tab starts one read of the rooms,
 * shows Loading until it is done, and then turns each room into a card through StyleHelper. The
 * card carries the room, the course and the folder flag along, so the chat screen receives them
 * without reading them again.
 */
#include "app/screens/group_chat/group_chat_rooms.h"

#include <chrono>

#include "app/firebase/firebase_helper.h"
#include "app/helpers/date_helpers.h"
#include "app/helpers/page_route.h"
#include "app/helpers/style_helper.h"
#include "app/models/catalogue/carried_value.h"
#include "app/screens/group_chat/group_chat_screen.h"
#include "app/ui/state_views.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

using Rooms = std::vector<models::GroupChatRoomModel>;

// The id is taken by value because this is a coroutine: a reference could outlive the caller's
// string once the read is suspended.
Future<Rooms> readChatRooms(std::string courseId, bool isFolderCourse) {
  FirebaseHelper database;  // lives as long as the read
  co_return co_await database.getChatRooms(std::move(courseId), isFolderCourse);
}

ViewRef GroupChatRooms::build(BuildContext&) const {
  // The course id is a carried value, not always plain text, and the read needs a string.
  const std::string courseId = models::textForm(course.id);
  const bool folder = isFolderCourse;
  return std::make_shared<FutureBuilder<Rooms>>(FutureBuilder<Rooms>::Options{
      .start = [courseId, folder] { return readChatRooms(courseId, folder); },
      .builder = [course = course, folder](BuildContext&, const AsyncSnapshot<Rooms>& rooms) -> ViewRef {
        // The order matters: an unfinished read has no data yet and would otherwise be reported as
        // having no rooms. Once it is done, a failed read and an empty list give the same message,
        // and hasData() is tested before the data is dereferenced.
        if (rooms.connectionState != ConnectionState::done) return std::make_shared<Loading>();
        if (!rooms.hasData() || rooms.data->empty()) return std::make_shared<NoData>(NoDataOptions{.message = "No Active Rooms"});
        Views cards{SizedBox({.height = 5})};
        for (const auto& room : *rooms.data) cards.push_back(StyleHelper::getGroupChatRoomCard(course, room, folder));
        return std::make_shared<ListView>(std::move(cards));
      }});
}

ViewRef GroupChatRoomCard::build(BuildContext& context) const {
  Views text{Text(room.roomName.value_or(""), {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold}})};
  // createdAt counts milliseconds since 1970; 1705320000000 is noon on 15 January 2024 in UTC and
  // is shown as "15 January 2024" there. A room without it has no date line.
  if (room.createdAt)
    text.push_back(Text(UIHelper::getFormattedDate(std::chrono::system_clock::time_point(std::chrono::milliseconds(*room.createdAt)),
                                                   "dd MMMM yyyy"),
                        {.style = TextStyle{.color = Colors::grey, .fontSize = 13}}));
  return GestureDetector(
      {.onTap = [&context, room = room, folder = isFolderCourse, course = course] {
         // The app bar is on because the chat opens here as a page of its own; GroupChatByIdScreen
         // turns it off, having already drawn a scaffold around the chat. The closure copies the
         // room and course so that the tap does not depend on this card.
         moveTo(context, std::make_shared<GroupChatScreen>(GroupChatScreenOptions{.showAppBar = true, .isFolderCourse = folder,
                                                                                  .roomId = room.roomId.value_or(""), .room = room,
                                                                                  .title = room.roomName.value_or(""), .course = course}));
       },
       .child = Card({.child = Padding({.padding = EdgeInsets::all(10),
                                        .child = Row({.children = {Image::asset("assets/images/groups.png", {.width = 70, .height = 70}),
                                                                   SizedBox({.width = 12}),
                                                                   Expanded({.child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                                                              .children = std::move(text)})})}})})})});
}

// One variant for every look.
ViewRef StyleHelper::getGroupChatRoomCard(const models::AllCourseData& course, const models::GroupChatRoomModel& room,
                                          bool isFolderCourse) {
  return std::make_shared<GroupChatRoomCard>(room, isFolderCourse, course);
}

}  // namespace app
