#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app::models {

// Which catalogue shapes an institute offers; on the wire the codes "0", "1" and "2".
enum class AvailableCoursesType { categorisedCourses, folderLevelCourses, bothCategorisedAndFolderLevelCourses };

std::optional<AvailableCoursesType> availableCoursesTypeFromId(std::string_view id);
std::string idOfAvailableCoursesType(AvailableCoursesType type);
// "AvailableCoursesType.folderLevelCourses"
std::string toString(AvailableCoursesType type);

}  // namespace app::models
