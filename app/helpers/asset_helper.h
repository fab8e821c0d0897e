#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/config/style_values.h"

namespace app {

// An image of the app's asset set, named by its path in the bundle.
struct AssetImage {
  std::string path;
  bool operator==(const AssetImage&) const = default;
};

// An asset image drawn in one colour.
struct AssetIcon {
  std::string path;
  Argb color = argb::white;
  bool operator==(const AssetIcon&) const = default;
};

// The common assets, the same in every edition, under "assets/images/".
#define BF_COMMON_ASSETS(IMAGE, ICON) \
  IMAGE(drawerHome) \
  IMAGE(drawerMyZone) \
  IMAGE(drawerPurchases) \
  IMAGE(drawerSetting) \
  IMAGE(drawerRate) \
  IMAGE(drawerShare) \
  IMAGE(drawerLogout) \
  IMAGE(addDoubt) \
  IMAGE(attachment) \
  IMAGE(send) \
  IMAGE(addDiscussion) \
  IMAGE(quizOverview) \
  IMAGE(done) \
  IMAGE(chatSend) \
  IMAGE(deleteDownload) \
  IMAGE(pauseDownload) \
  IMAGE(share) \
  IMAGE(redirect) \
  IMAGE(counsellingContent) \
  IMAGE(coursePlanUnCheck) \
  IMAGE(coursePlanCheck) \
  IMAGE(referAndEarn) \
  IMAGE(resultAccuracy) \
  IMAGE(resultUnattemptedQues) \
  IMAGE(resultIncorrectQues) \
  IMAGE(resultCorrectQues) \
  IMAGE(resultPercentile) \
  IMAGE(resultRank) \
  IMAGE(resultScore) \
  IMAGE(time) \
  IMAGE(calender) \
  IMAGE(audioContent) \
  IMAGE(dailyQuizContent) \
  IMAGE(upcommingLiveVideo) \
  IMAGE(groups) \
  IMAGE(viewPdfDialog) \
  IMAGE(viewPdfTwo) \
  IMAGE(viewPdfOne) \
  IMAGE(close) \
  IMAGE(folderPdfIcon) \
  IMAGE(chatReply) \
  IMAGE(testViewPdf) \
  IMAGE(testMarks) \
  IMAGE(testQuestions) \
  IMAGE(testMinutes) \
  IMAGE(contentPdf) \
  IMAGE(contentStudyMaterial) \
  IMAGE(duration) \
  IMAGE(folderIcon) \
  IMAGE(folderDocIcon) \
  IMAGE(newGif) \
  IMAGE(camera) \
  IMAGE(gallery)

// The edition's assets, under "assets/images/flavors/<alias>/".
#define BF_EDITION_ASSETS(IMAGE, ICON) \
  ICON(notificationIcon) \
  ICON(searchIcon) \
  IMAGE(toolbarLogo) \
  IMAGE(appLogo) \
  IMAGE(sliderBanner) \
  IMAGE(splashLogo) \
  IMAGE(loginOptionBg) \
  IMAGE(tileIcon) \
  IMAGE(tileBackground) \
  IMAGE(audio) \
  IMAGE(freeClassIcon) \
  IMAGE(freeFolderCourses) \
  IMAGE(freeTests) \
  IMAGE(featuredVideosIcon) \
  IMAGE(quickLinksIcon) \
  IMAGE(blogIcon) \
  IMAGE(currentAffairs) \
  IMAGE(shortsIcon) \
  IMAGE(stocksTrackerIcon) \
  IMAGE(marketNewsIcon) \
  IMAGE(courses) \
  IMAGE(categerisedCourses) \
  IMAGE(linkedCourses) \
  IMAGE(paidCourses) \
  IMAGE(timetable) \
  IMAGE(tests) \
  IMAGE(store) \
  IMAGE(externalBooks) \
  IMAGE(notes) \
  IMAGE(docs) \
  IMAGE(dailyQuiz) \
  IMAGE(quiz) \
  IMAGE(eBooks) \
  IMAGE(folderFilterOne) \
  IMAGE(folderFilterTwo) \
  IMAGE(folderFilterThree) \
  IMAGE(folderFilterFour) \
  IMAGE(folderFilterFive) \
  IMAGE(folderFilterSix) \
  IMAGE(folderFilterSeven) \
  IMAGE(folderFilterEight) \
  IMAGE(folderFilterNine) \
  IMAGE(pc3FilterOne) \
  IMAGE(pc3FilterTwo) \
  IMAGE(pc3FilterThree) \
  IMAGE(pc3FilterFour) \
  IMAGE(pc3FilterFive) \
  IMAGE(pc3FilterSix) \
  IMAGE(pc3FilterSeven) \
  IMAGE(pc3FilterEight) \
  IMAGE(pedometer) \
  IMAGE(discussion) \
  IMAGE(instantDoubts) \
  IMAGE(videoShortsIcon) \
  IMAGE(syllabus) \
  IMAGE(myCourses) \
  IMAGE(feed) \
  IMAGE(testPass) \
  IMAGE(mainPrimary) \
  IMAGE(mainSecondary) \
  IMAGE(jobAlertVacancy) \
  IMAGE(jobAlertResults) \
  IMAGE(jobAlertAdmitCard) \
  IMAGE(jobAlertCombinedTile) \
  IMAGE(myZone) \
  IMAGE(workshops) \
  IMAGE(counselling) \
  IMAGE(liveTest) \
  IMAGE(savedQuestion) \
  IMAGE(testMaker) \
  IMAGE(categoryWiseFolderCourses) \
  IMAGE(downloads) \
  IMAGE(studentProgressReport) \
  IMAGE(recentActivity)

// Pictures of the asset set that the shared views (common) and the edition's pieces (edition)
// show by file name, beside the catalogue.
#define BF_COMMON_FILES(FILE) \
  FILE(noData, "no_data.png") \
  FILE(warning, "warning.png")

#define BF_EDITION_FILES(FILE) \
  FILE(drawerIcon, "drawerIcon.png") \
  FILE(backwardArrow, "backward_arrow.png") \
  FILE(loginImage, "login_image.png") \
  FILE(topCurve, "top_curve.png") \
  FILE(bottomWidget, "bottom_widget.png") \
  FILE(bottomNavHome, "bottom_nav_home.png") \
  FILE(bottomNavCourses, "bottom_nav_courses.png") \
  FILE(bottomNavLiveClass, "bottom_nav_live_class.png") \
  FILE(bottomNavDownloads, "bottom_nav_downloads.png") \
  FILE(bottomNavHelp, "bottom_nav_help.png")

#define BF_FILE_ENUMERATOR(name, file) name,
enum class CommonFile { BF_COMMON_FILES(BF_FILE_ENUMERATOR) };
enum class EditionFile { BF_EDITION_FILES(BF_FILE_ENUMERATOR) };
#undef BF_FILE_ENUMERATOR

// The one catalogue of the app's images. Each entry is built on its first read and kept for the
// run; edition entries take the edition's alias at that moment (it is set before any screen).
class AssetHelper {
 public:
#define BF_ASSET_IMAGE(name) static const AssetImage& name();
#define BF_ASSET_ICON(name) static const AssetIcon& name();
  BF_COMMON_ASSETS(BF_ASSET_IMAGE, BF_ASSET_ICON)
  BF_EDITION_ASSETS(BF_ASSET_IMAGE, BF_ASSET_ICON)
#undef BF_ASSET_IMAGE
#undef BF_ASSET_ICON

  // The file name of an entry: its member name in lower case with an underscore before each
  // former capital, ".png" — except for the entries whose files are named otherwise.
  static std::string fileNameFor(const std::string& member);
  static std::string commonFolder() { return "assets/images/"; }
  // "assets/images/flavors/<alias>/" of the run's edition.
  static std::string editionFolder();
  static std::string editionFolderOf(const std::string& alias) { return "assets/images/flavors/" + alias + "/"; }
  // The path of a picture named beside the catalogue; edition files in the run's edition folder,
  // or in `alias`'s for the pieces built before the configuration exists.
  static std::string pathOf(CommonFile file);
  static std::string pathOf(EditionFile file);
  static std::string pathOf(EditionFile file, const std::string& alias);
  // Every entry's member name and path, common entries first, in catalogue order.
  static std::vector<std::pair<std::string, std::string>> allEntries();
  // Every path this catalogue can give: the entries, then the files named beside them.
  static std::vector<std::string> allPaths();
};

}  // namespace app
