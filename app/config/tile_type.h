#pragma once

#include <optional>
#include <string>

namespace app {

// The kinds of home tile, in declaration order (the order is each kind's index, used for sorting).
enum class TileType : int {
  audio,
  freeClass,
  freeFolderCourses,
  freeTests,
  featuredVideos,
  quickLinks,
  blog,
  study,
  currentAffairs,
  shorts,
  stockTracker,
  marketNews,
  folderCourses,
  categorizedCourses,
  linkedCourses,
  paidCourses,
  freePaidCourses,
  videoTimetable,
  tests,
  store,
  externalBooks,
  notes,
  notes2,
  dailyQuiz,
  quizSeries,
  eBooks,
  folderFilter,
  folderFilter1,
  folderFilter2,
  folderFilter3,
  folderFilter4,
  folderFilter5,
  folderFilter6,
  folderFilter7,
  folderFilter8,
  folderFilter9,
  pc3Filter,
  pc3Filter1,
  pc3Filter2,
  pc3Filter3,
  pc3Filter4,
  pc3Filter5,
  pc3Filter6,
  pc3Filter7,
  pc3Filter8,
  folderFilter1WithFolderId,
  folderFilter2WithFolderId,
  folderFilter3WithFolderId,
  folderFilter4WithFolderId,
  folderFilter5WithFolderId,
  folderFilter6WithFolderId,
  folderFilter7WithFolderId,
  folderFilter8WithFolderId,
  pedometer,
  allDoubts,
  instantDoubts,
  videoShorts,
  syllabus,
  myCourses,
  feeds,
  timeTablePdf,
  myDoubts,
  testPass,
  webview,
  additionalPc3Filter,
  additionalFolderFilterWithFolderId,
  additionalFolderFilter,
  mainPrimary,
  mainSecondary,
  jobAlertVacancy,
  jobAlertResult,
  jobAlertAdmitCard,
  jobAlertsCombinedTile,
  myZone,
  workshops,
  counselling,
  liveTest,
  savedQuestions,
  testMaker,
  categoryWiseFolderCourses,
  downloads,
  studentProgressReport,
  recentActivity,
  newBlog
};

inline constexpr int tileTypeCount = 84;

constexpr int tileTypeIndex(TileType type) { return static_cast<int>(type); }
// The name of the kind in the app-settings document; empty for kinds that serve built-in tiles.
const std::string& typeName(TileType type);
// The first kind in declaration order with that document name (so "" is `stockTracker` and
// "SHORTS" is `shorts`).
std::optional<TileType> tileTypeFromName(const std::string& name);

}  // namespace app
