/*
 * Translates notification types to their codes and names, and codes back to types, from one
 * constant table. Going from a type, the enum value is the row index; going from a code, the rows
 * are searched in turn.
 */
#include "app/models/notifications/notification_type.h"

#include <array>

namespace app::models {

namespace {

struct Entry {
  NotificationType type;
  std::string_view code;
  std::string_view name;
};

// Rows must follow the enum's declared order, not the order of codes: doubts has value 7 and so
// must be row 7, code "13". A new type needs its row at the same position and a larger array size.
constexpr std::array<Entry, 12> kTypes{{
    {NotificationType::course, "1", "course"},
    {NotificationType::testSeries, "2", "testSeries"},
    {NotificationType::youtubePlayer, "3", "youtubePlayer"},
    {NotificationType::webview, "4", "webview"},
    {NotificationType::folderCourses, "7", "folderCourses"},
    {NotificationType::liveClasses, "10", "liveClasses"},
    {NotificationType::groupChats, "16", "groupChats"},
    {NotificationType::doubts, "13", "doubts"},
    {NotificationType::store, "11", "store"},
    {NotificationType::eBooks, "26", "eBooks"},
    {NotificationType::liveClassById, "28", "liveClassById"},
    {NotificationType::liveTests, "29", "liveTests"},
}};

const Entry& entryOf(NotificationType type) { return kTypes[static_cast<std::size_t>(type)]; }

}  // namespace

NotificationType notificationTypeFromCode(std::string_view code) {
  // "27" has no row, so it is caught before the search. Writing the type back gives "28".
  if (code == "27") return NotificationType::liveClassById;
  for (const auto& entry : kTypes)
    if (entry.code == code) return entry.type;
  return NotificationType::course;
}

std::string codeOf(NotificationType type) { return std::string(entryOf(type).code); }

std::string toString(NotificationType type) { return "NotificationType." + std::string(entryOf(type).name); }

}  // namespace app::models
