/*
 * Opens one chat room from ids that arrive from outside the screen. Both ids are checked first;
 * then the course and the student's rooms are read side by side, and the body looks for the wanted
 * room among those rooms. Only the rooms decide what is shown, while the course is added to the
 * chat whenever it arrives.
 */
#include "app/screens/group_chat/group_chat_by_id_screen.h"

#include "app/api/network_helper.h"
#include "app/firebase/firebase_helper.h"
#include "app/helpers/logging.h"
#include "app/models/json.h"
#include "app/screens/group_chat/group_chat_rooms.h"
#include "app/screens/group_chat/group_chat_screen.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using Rooms = std::vector<models::GroupChatRoomModel>;

// A folder course is answered with one optional result, an ordinary course with a list whose first
// entry is used. The empty test has to come before front(), which is undefined on an empty vector.
Future<std::optional<models::AllCourseData>> courseDetails(bool isFolderCourse, std::string courseId) {
  models::Json query = models::Json::object();
  query["id"] = courseId;
  if (isFolderCourse) co_return co_await NetworkHelper().getFolderCourseById(std::move(query));
  auto courses = co_await NetworkHelper().getCourseById(std::move(query));
  if (courses.empty()) co_return std::nullopt;
  co_return std::move(courses.front());
}

class GroupChatByIdScreenState final : public State<GroupChatByIdScreen> {
 public:
  void initState() override {
    // No read starts with an id that fails the check. rooms_ then stays unset, so body() must test
    // valid_ before rooms_ or it would show Loading for good.
    valid_ = isSinglePathSegment(view().roomId) && isSinglePathSegment(view().courseId);
    if (!valid_) return;
    lifetime.run([this] { return _getCourseDetails(); }).detach();
    // A failed read is stored as an empty list, because an unset rooms_ means the read is still
    // going on.
    readChatRooms(view().courseId, view().isFolderCourse)
        .then(guarded([this](Rooms rooms) { setState([&] { rooms_ = std::move(rooms); }); }),
              guarded([this](std::exception_ptr) { setState([&] { rooms_ = Rooms{}; }); }));
  }

  ViewRef build(BuildContext&) override {
    return CustomScaffold({.body = body()});
  }

 private:
  ViewRef body() {
    if (!valid_) return std::make_shared<NoData>(NoDataOptions{.message = "No data"});
    if (!rooms_) return std::make_shared<Loading>();
    for (const auto& room : *rooms_)
      if (room.roomId == view().roomId)
        return std::make_shared<GroupChatScreen>(GroupChatScreenOptions{.showAppBar = false, .isFolderCourse = view().isFolderCourse,
                                                                        .roomId = view().roomId, .room = room, .course = course_});
    // No room at all (a failed read, or none for the course) is no room of this id either.
    return std::make_shared<NoData>(NoDataOptions{.message = "No data"});
  }

  // A failure is logged and leaves course_ unset, so the room can still open without its course.
  // On success setState rebuilds the chat view with the course in it.
  Future<void> _getCourseDetails() {
    std::optional<models::AllCourseData> course;
    try {
      course = co_await courseDetails(view().isFolderCourse, view().courseId);
    } catch (const std::exception& e) {
      dLog(std::string("Error reading the room's course: ") + e.what());
      co_return;
    }
    setState([&] { course_ = std::move(course); });
  }

  bool valid_ = false;
  std::optional<Rooms> rooms_;
  std::optional<models::AllCourseData> course_;
};

}  // namespace

// For example "room12" passes, while "", "rooms/12" and "a.b" are refused.
bool isSinglePathSegment(const std::string& id) {
  return !id.empty() && id.find_first_of("/.#$[]") == std::string::npos;
}

std::unique_ptr<StateBase> GroupChatByIdScreen::createState() const { return std::make_unique<GroupChatByIdScreenState>(); }

}  // namespace app
