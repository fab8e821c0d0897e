/*
 * Chooses the icon of a home tile in two steps: an icon set for that tile type in the flavor
 * configuration wins, and otherwise the built-in table decides. The table has a default, so every
 * type gets some icon.
 */
#include "app/helpers/tile_icons.h"

#include "app/config/flavor_config.h"

namespace app::UIHelper {

namespace {

// Hands back a reference to the image that AssetHelper gives out; getTileIcon makes the copy its
// callers receive.
const AssetImage& catalogueIcon(TileType type) {
  using T = TileType;
  using A = AssetHelper;
  // A type belongs here when its icon should differ from the courses icon. Because of the default,
  // the compiler does not warn about an enum value that has no case, so a new tile type has to be
  // added by hand.
  switch (type) {
    case T::audio: return A::audio();
    case T::freeClass: return A::freeClassIcon();
    case T::freeFolderCourses: return A::freeFolderCourses();
    case T::freeTests: return A::freeTests();
    case T::featuredVideos: return A::featuredVideosIcon();
    case T::quickLinks: return A::quickLinksIcon();
    case T::blog: return A::blogIcon();
    case T::currentAffairs: return A::currentAffairs();
    case T::shorts: return A::shortsIcon();
    case T::stockTracker: return A::stocksTrackerIcon();
    case T::marketNews: return A::marketNewsIcon();
    case T::categorizedCourses: return A::categerisedCourses();
    case T::linkedCourses: return A::linkedCourses();
    case T::paidCourses: return A::paidCourses();
    // Both timetable tiles share one icon, whether the timetable is a video one or a PDF.
    case T::videoTimetable:
    case T::timeTablePdf: return A::timetable();
    case T::tests: return A::tests();
    case T::store: return A::store();
    case T::externalBooks: return A::externalBooks();
    case T::notes: return A::notes();
    // The second notes tile has the documents icon, which tells it apart from the first.
    case T::notes2: return A::docs();
    case T::dailyQuiz: return A::dailyQuiz();
    case T::quizSeries: return A::quiz();
    case T::eBooks: return A::eBooks();
    // From here to the eighth filter, the plain tile and its variant with a folder id fall through
    // to the same icon, so a change to one changes both.
    case T::folderFilter1:
    case T::folderFilter1WithFolderId: return A::folderFilterOne();
    case T::folderFilter2:
    case T::folderFilter2WithFolderId: return A::folderFilterTwo();
    case T::folderFilter3:
    case T::folderFilter3WithFolderId: return A::folderFilterThree();
    case T::folderFilter4:
    case T::folderFilter4WithFolderId: return A::folderFilterFour();
    case T::folderFilter5:
    case T::folderFilter5WithFolderId: return A::folderFilterFive();
    case T::folderFilter6:
    case T::folderFilter6WithFolderId: return A::folderFilterSix();
    case T::folderFilter7:
    case T::folderFilter7WithFolderId: return A::folderFilterSeven();
    case T::folderFilter8:
    case T::folderFilter8WithFolderId: return A::folderFilterEight();
    // The ninth filter is listed without a folder id variant, unlike the eight before it.
    case T::folderFilter9: return A::folderFilterNine();
    case T::pc3Filter1: return A::pc3FilterOne();
    case T::pc3Filter2: return A::pc3FilterTwo();
    case T::pc3Filter3: return A::pc3FilterThree();
    case T::pc3Filter4: return A::pc3FilterFour();
    case T::pc3Filter5: return A::pc3FilterFive();
    case T::pc3Filter6: return A::pc3FilterSix();
    case T::pc3Filter7: return A::pc3FilterSeven();
    case T::pc3Filter8: return A::pc3FilterEight();
    case T::pedometer: return A::pedometer();
    // The tile and its icon carry different names here, so look for the discussion image when
    // changing the tile for all doubts.
    case T::allDoubts: return A::discussion();
    case T::instantDoubts: return A::instantDoubts();
    case T::videoShorts: return A::videoShortsIcon();
    case T::syllabus: return A::syllabus();
    case T::myCourses: return A::myCourses();
    case T::feeds: return A::feed();
    case T::testPass: return A::testPass();
    case T::mainPrimary: return A::mainPrimary();
    case T::mainSecondary: return A::mainSecondary();
    case T::jobAlertVacancy: return A::jobAlertVacancy();
    case T::jobAlertResult: return A::jobAlertResults();
    case T::jobAlertAdmitCard: return A::jobAlertAdmitCard();
    case T::jobAlertsCombinedTile: return A::jobAlertCombinedTile();
    case T::myZone: return A::myZone();
    case T::workshops: return A::workshops();
    case T::counselling: return A::counselling();
    case T::liveTest: return A::liveTest();
    case T::savedQuestions: return A::savedQuestion();
    case T::testMaker: return A::testMaker();
    case T::categoryWiseFolderCourses: return A::categoryWiseFolderCourses();
    case T::downloads: return A::downloads();
    case T::studentProgressReport: return A::studentProgressReport();
    case T::recentActivity: return A::recentActivity();
    // Catches the types not named above, so an unlisted tile shows the courses icon instead of
    // none.
    default: return A::courses();
  }
}

}  // namespace

AssetImage getTileIcon(TileType type) {
  // Bound by reference, so the map is not copied for each tile drawn.
  const auto& custom = FlavorConfig::instance().customTileIcons;
  // The configured entry is looked up first and used whatever the table below holds. An entry for
  // one type leaves all others on their built-in icons, even those that share an icon with it.
  if (const auto found = custom.find(type); found != custom.end()) return AssetImage{found->second};
  return catalogueIcon(type);
}

}  // namespace app::UIHelper
