/*
 * Maps the catalogue kinds to their wire codes and printable names through one constant table,
 * searched by code in one direction and indexed by enumerator in the other.
 */
#include "app/models/auth/available_courses_type.h"

#include <array>
#include <utility>

namespace app::models {

namespace {

struct Entry {
  AvailableCoursesType type;
  std::string_view id;
  std::string_view name;
};

// Rows must stay in the enum's declaration order, since entryOf uses the enumerator's value as the
// index: folderLevelCourses is 1 and picks the second row.
constexpr std::array<Entry, 3> kTypes{{
    {AvailableCoursesType::categorisedCourses, "0", "categorisedCourses"},
    {AvailableCoursesType::folderLevelCourses, "1", "folderLevelCourses"},
    {AvailableCoursesType::bothCategorisedAndFolderLevelCourses, "2", "bothCategorisedAndFolderLevelCourses"},
}};

const Entry& entryOf(AvailableCoursesType type) { return kTypes[static_cast<std::size_t>(type)]; }

}  // namespace

std::optional<AvailableCoursesType> availableCoursesTypeFromId(std::string_view id) {
  for (const auto& entry : kTypes)
    if (entry.id == id) return entry.type;
  // The match is exact, so "3", "01" or empty text gives nullopt.
  return std::nullopt;
}

std::string idOfAvailableCoursesType(AvailableCoursesType type) { return std::string(entryOf(type).id); }

std::string toString(AvailableCoursesType type) {
  return "AvailableCoursesType." + std::string(entryOf(type).name);
}

}  // namespace app::models
