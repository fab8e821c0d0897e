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
  // A file of the edition's folder, for pieces that are not catalogue entries.
  static std::string editionAsset(const std::string& fileName);
  // Every entry's member name and path, common entries first, in catalogue order.
  static std::vector<std::pair<std::string, std::string>> allEntries();
};

}  // namespace app
