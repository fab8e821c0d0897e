#pragma once

#include <string>
#include <variant>

namespace app {

// The study-material kinds the screens ask for.
namespace StudyMaterialKind {
inline constexpr const char* eBooks = "1";
inline constexpr const char* externalBooks = "4";
inline constexpr const char* timeTablePdf = "5";
inline constexpr const char* currentAffairsPdf = "10";
inline constexpr const char* syllabus = "11";
// The store's requests, which carry no kind of their own.
inline constexpr const char* store = "store";
}  // namespace StudyMaterialKind

struct LoadStudyMaterialByType {
  std::string start;  // "-1": the whole list
  std::string kind;
  bool operator==(const LoadStudyMaterialByType&) const = default;
};
struct LoadStore {
  bool operator==(const LoadStore&) const = default;
};

using StudyMaterialsEvent = std::variant<LoadStudyMaterialByType, LoadStore>;

}  // namespace app
