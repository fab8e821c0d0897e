/*
 * Translates between tile types and their text names through one constant table. Going from type
 * to name is a direct pick by position, while going from name to type scans the rows from the top.
 * Both directions read the same rows, so a name is changed in one place, but the order of the rows
 * matters to each of them.
 */
#include "app/config/tile_type.h"

#include <array>
#include <utility>

namespace app {

namespace {

// The row for a type has to stand at the position tileTypeIndex gives for it, because typeName
// picks rows by position and never looks at the type stored in them. A row inserted or moved out
// of step would shift the names of its neighbours without any error. Too many rows for
// tileTypeCount fail to compile, but too few do not: the rest are filled with zero-valued types
// and empty names.
const std::array<std::pair<TileType, std::string>, tileTypeCount>& table() {
  // Built once, on the first call, and kept until the program ends. The names are independent of
  // the enumerators' spelling, as with freeTests and "PREVIOUS_YEAR", so they can't be derived
  // from them.
  static const std::array<std::pair<TileType, std::string>, tileTypeCount> names{{
    {TileType::audio, "AUDIO"},
    {TileType::freeClass, "FREE_COURSES"},
    {TileType::freeFolderCourses, "FOLDER_FREE_COURSE"},
    {TileType::freeTests, "PREVIOUS_YEAR"},
    {TileType::featuredVideos, "FEATURED_CLASSES"},
    {TileType::quickLinks, "QUICK_LINKS"},
    {TileType::blog, "BLOG"},
    {TileType::study, "STUDY_MATERIAL"},
    {TileType::currentAffairs, "CURRENT_AFFAIRS"},
    {TileType::shorts, "SHORTS"},
    {TileType::stockTracker, ""},
    {TileType::marketNews, "MARKET_NEWS"},
    {TileType::folderCourses, "FOLDER_LEVEL_COURSES"},
    {TileType::categorizedCourses, "CATEGORIZED_COURSES"},
    {TileType::linkedCourses, "LINKED_COURSES"},
    {TileType::paidCourses, "PAID_COURSES"},
    {TileType::freePaidCourses, "FREE_PAID_COURSE"},
    {TileType::videoTimetable, "TIMETABLE"},
    {TileType::tests, "TEST_SERIES"},
    {TileType::store, "ONLY_BOOKS"},
    {TileType::externalBooks, "EXTERNAL_BOOK"},
    {TileType::notes, "NOTES"},
    {TileType::notes2, "PDF_DYNAMIC"},
    {TileType::dailyQuiz, "DAILY_QUIZ"},
    {TileType::quizSeries, "QUIZ_SERIES"},
    {TileType::eBooks, "E_BOOKS"},
    {TileType::folderFilter, "FOLDER_COURSES_FILTER"},
    {TileType::folderFilter1, "FOLDER_COURSES_FILTER_ONE"},
    {TileType::folderFilter2, "FOLDER_COURSES_FILTER_TWO"},
    {TileType::folderFilter3, "FOLDER_COURSES_FILTER_THREE"},
    {TileType::folderFilter4, "FOLDER_COURSES_FILTER_FOUR"},
    {TileType::folderFilter5, "FOLDER_COURSES_FILTER_FIVE"},
    {TileType::folderFilter6, "FOLDER_COURSES_FILTER_SIX"},
    {TileType::folderFilter7, "FOLDER_COURSES_FILTER_SEVEN"},
    {TileType::folderFilter8, "FOLDER_COURSES_FILTER_EIGHT"},
    {TileType::folderFilter9, "FOLDER_COURSES_FILTER_NINE"},
    {TileType::pc3Filter, "PAID_COURSES_FILTER"},
    {TileType::pc3Filter1, "PAID_COURSES_FILTER_ONE"},
    {TileType::pc3Filter2, "PAID_COURSES_FILTER_TWO"},
    {TileType::pc3Filter3, "PAID_COURSES_FILTER_THREE"},
    {TileType::pc3Filter4, "PAID_COURSES_FILTER_FOUR"},
    {TileType::pc3Filter5, "PAID_COURSES_FILTER_FIVE"},
    {TileType::pc3Filter6, "PAID_COURSES_FILTER_SIX"},
    {TileType::pc3Filter7, "PAID_COURSES_FILTER_SEVEN"},
    {TileType::pc3Filter8, "PAID_COURSES_FILTER_EIGHT"},
    {TileType::folderFilter1WithFolderId, ""},
    {TileType::folderFilter2WithFolderId, ""},
    {TileType::folderFilter3WithFolderId, ""},
    {TileType::folderFilter4WithFolderId, ""},
    {TileType::folderFilter5WithFolderId, ""},
    {TileType::folderFilter6WithFolderId, ""},
    {TileType::folderFilter7WithFolderId, ""},
    {TileType::folderFilter8WithFolderId, ""},
    {TileType::pedometer, "PEDOMETER"},
    {TileType::allDoubts, "DISCUSSION"},
    {TileType::instantDoubts, "LIVE_DOUBTS"},
    {TileType::videoShorts, "SHORTS"},
    {TileType::syllabus, "SYLLABUS"},
    {TileType::myCourses, "MY_COURSES"},
    {TileType::feeds, "FEED"},
    {TileType::timeTablePdf, "PDF_TIMETABLE"},
    {TileType::myDoubts, "MY_DOUBT"},
    {TileType::testPass, "TEST_PASS"},
    {TileType::webview, "WEB_VIEW_LINK"},
    {TileType::additionalPc3Filter, ""},
    {TileType::additionalFolderFilterWithFolderId, ""},
    {TileType::additionalFolderFilter, ""},
    {TileType::mainPrimary, ""},
    {TileType::mainSecondary, ""},
    {TileType::jobAlertVacancy, ""},
    {TileType::jobAlertResult, ""},
    {TileType::jobAlertAdmitCard, ""},
    {TileType::jobAlertsCombinedTile, "JOB_ALERTS"},
    {TileType::myZone, "MY_ZONE"},
    {TileType::workshops, "WORKSHOP"},
    {TileType::counselling, "COUNSELLING"},
    {TileType::liveTest, "LIVE_TEST"},
    {TileType::savedQuestions, "SAVED_TEST"},
    {TileType::testMaker, "CREATE_TEST"},
    {TileType::categoryWiseFolderCourses, "CATEGORY_WISE_FOLDER_COURSES"},
    {TileType::downloads, "DOWNLOADS"},
    {TileType::studentProgressReport, "STUDENT_PROGRESS_REPORT"},
    {TileType::recentActivity, "RECENT_ACTIVITY"},
    {TileType::newBlog, "NEW_BLOG"},
  }};
  return names;
}

}  // namespace

// The returned reference points into the static table, so it stays valid after the call. A
// position beyond the table makes at() throw std::out_of_range.
const std::string& typeName(TileType type) { return table().at(tileTypeIndex(type)).second; }

// The comparison is exact and case-sensitive: "BLOG" gives TileType::blog, "blog" gives nothing.
// The first matching row wins when types share a name, so the order of such rows decides the
// result. For example, shorts and videoShorts both carry "SHORTS", and the lookup returns shorts
// because its row comes first; a videoShorts tile sent through typeName and back therefore turns
// into shorts.
std::optional<TileType> tileTypeFromName(const std::string& name) {
  for (const auto& [type, typeText] : table())
    if (typeText == name) return type;
  // An unknown name is an ordinary outcome here, reported as an empty optional and not as an
  // exception.
  return std::nullopt;
}

}  // namespace app
