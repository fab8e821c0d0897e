/*
 * Maps tile kinds to the screens they open and carries out a tap on a home tile. Built-in tiles
 * get their screen when the tile set is made, while a tile marked remote has its screen made at
 * the moment of the tap. Both paths share one switch over the common kinds, and each deals with
 * tests and downloads before reaching it. A null screen means that the kind has none, and a tap on
 * such a tile then does nothing. Web-link tiles take an extra step that may send the address
 * outside the app instead of opening a page.
 */
#include "app/config/default_config.h"
#include "app/config/flavor_config.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/link_launcher.h"
#include "app/helpers/logging.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/linked_courses/linked_courses_screen.h"
#include "app/screens/catalogue/categorized_courses.h"
#include "app/screens/catalogue/course_lists.h"
#include "app/screens/blogs/blogs.h"
#include "app/screens/counselling/counselling_page.h"
#include "app/screens/current_affairs/current_affairs.h"
#include "app/screens/discussion/discussion.h"
#include "app/screens/downloads/downloads_screen.h"
#include "app/screens/folder_courses/folder_course_lists.h"
#include "app/screens/featured/featured_classes.h"
#include "app/screens/feed/feed.h"
#include "app/screens/free_courses/free_courses.h"
#include "app/screens/instant_doubts/instant_doubts.h"
#include "app/screens/job_alerts/job_alerts.h"
#include "app/screens/my_zone/my_zone.h"
#include "app/screens/notes/dynamic_notes.h"
#include "app/screens/notes2/notes2.h"
#include "app/screens/pedometer/pedometer_screens.h"
#include "app/screens/quick_links/quick_links.h"
#include "app/screens/quiz/daily_quiz.h"
#include "app/screens/quiz_series/quiz_series.h"
#include "app/screens/recent_activity/recent_activity_screen.h"
#include "app/screens/student_report/student_report.h"
#include "app/screens/study_material/study_material_screens.h"
#include "app/screens/workshop/workshop_screen.h"
#include "app/screens/audio/audio.h"
#include "app/screens/video_shorts/video_shorts.h"
#include "app/screens/video_timetable/video_timetable.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/web/my_web_view.h"
#include "app/screens/saved_questions/saved_questions_screen.h"
#include "app/screens/test_pass/test_pass_screen.h"
#include "app/screens/test_series/test_series_lists.h"
#include "app/screens/test_maker/test_maker_home_screen.h"
#include "engine/widgets/widgets.h"

// The home tiles' screens: the built-in tile set and the screen of each kind of remote tile.
namespace app {

using engine::ViewRef;

namespace {

// Serves both as the parent id for the top of the folder tree and as the course id of the doubts
// screens, which are not opened from a single course.
constexpr const char* kRoot = "-1";

// The current and the initial parent start out equal. `parent` is copied into both fields, and
// only the title is moved.
ViewRef folderLevelCourses(std::string title, std::string parent) {
  return std::make_shared<FolderLevelCoursesScreen>(
      FolderLevelCoursesOptions{.parentId = parent, .initialParentId = parent, .title = std::move(title)});
}

// Both doubt tiles open the same screen class; `ownDoubts` is the one option, apart from the
// title, that differs between them.
ViewRef doubts(std::string title, bool ownDoubts) {
  return std::make_shared<Discussion>(DiscussionOptions{.title = std::move(title), .myDoubts = ownDoubts, .courseId = kRoot, .appBar = true});
}

// The catalogue keeps its own "Tests" bar whatever the tile's title.
ViewRef testsScreen() {
  return std::make_shared<TestSeriesWithTab>();
}

// The built-in tile passes no title, while a remote tile passes its own.
ViewRef downloads(std::optional<std::string> title) { return std::make_shared<Downloads>(0, std::nullopt, std::move(title)); }

// The screen of a kind of the built-in set, `title` being the tile's. None for other kinds.
ViewRef defaultSetScreen(TileType type, const std::string& title) {
  using T = TileType;
  // Tests and downloads have no case here, so both callers must pick them out first or they would
  // get a null screen. A kind newly added to the built-in set needs a case as well, otherwise its
  // tile is created without a screen.
  switch (type) {
    case T::counselling: return std::make_shared<CounsellingPage>(title);
    case T::workshops: return std::make_shared<WorkshopScreen>(title);
    case T::myZone: return std::make_shared<MyZone>(title);
    case T::audio: return std::make_shared<Audio>(title);
    case T::testPass: return std::make_shared<TestPassScreen>(true, title);
    case T::timeTablePdf: return std::make_shared<TimeTablePdf>(title);
    case T::feeds: return std::make_shared<Feed>(title, "", true);
    case T::instantDoubts: return std::make_shared<InstantDoubts>(title);
    case T::syllabus: return std::make_shared<Syllabus>(title);
    case T::myCourses: return std::make_shared<MyCourses>(MyCoursesOptions{.showAppBar = true, .title = title});
    case T::externalBooks: return std::make_shared<ExternalBooks>(title);
    case T::allDoubts: return doubts(title, false);
    case T::myDoubts: return doubts(title, true);
    case T::freeFolderCourses:
      return std::make_shared<FreeFolderCoursesScreen>(title);
    case T::freeTests: return std::make_shared<PreviousYear>(title);
    case T::folderCourses: return folderLevelCourses(title, kRoot);
    // Neither this screen nor the next receives the title, so a renamed tile does not pass its new
    // name on to them.
    case T::categorizedCourses: return std::make_shared<CategorizedCourses>();
    case T::paidCourses: return std::make_shared<PaidCourses>();
    case T::freeClass: return std::make_shared<FreeCourses>(title);
    case T::featuredVideos: return std::make_shared<FeaturedClasses>(title);
    case T::quickLinks: return std::make_shared<QuickLinks>(title);
    case T::store: return std::make_shared<Store>(title);
    // The inner view is made without a title, so the scaffold around it supplies the title, the
    // white background and the safe area.
    case T::shorts:
      return std::make_shared<CustomScaffold>(CustomScaffoldOptions{.body = std::make_shared<CurrentAffairBytes>(),
                                                                    .showDrawer = false,
                                                                    .useSafeArea = true,
                                                                    .backgroundColor = engine::Colors::white,
                                                                    .title = title});
    // The built-in set adds only `blog`; `newBlog` gets here through a remote tile and shares the
    // same screen.
    case T::blog:
    case T::newBlog: return std::make_shared<Blogs>(title);
    case T::dailyQuiz: return std::make_shared<DailyQuiz>(title);
    case T::quizSeries: return std::make_shared<QuizSeries>(title);
    case T::linkedCourses: return std::make_shared<LinkedCoursesScreen>();
    case T::eBooks: return std::make_shared<EBooks>(title);
    case T::notes2: return std::make_shared<Notes2>(title);
    case T::videoTimetable: return std::make_shared<VideoTimetable>(title, true);
    case T::pedometer: return std::make_shared<PedometerScreen>();
    case T::videoShorts: return videoShortsPage();
    case T::notes: return std::make_shared<DynamicNotes>(title);
    case T::currentAffairs: return std::make_shared<CurrentAffairs>(title);
    case T::jobAlertVacancy: return std::make_shared<JobAlertVacancy>(title, true);
    case T::jobAlertAdmitCard: return std::make_shared<JobAlertAdmitCard>(true);
    case T::jobAlertResult: return std::make_shared<JobAlertResult>(true);
    case T::liveTest: return std::make_shared<LiveTestSeries>(title);
    case T::savedQuestions: return std::make_shared<SavedQuestionsScreen>(title);
    case T::testMaker: return std::make_shared<TestMakerHomeScreen>();
    case T::categoryWiseFolderCourses: return std::make_shared<CategoryWiseFolderCoursesScreen>(title);
    case T::studentProgressReport: return std::make_shared<StudentReport>(title);
    case T::recentActivity: return std::make_shared<RecentActivityScreen>();
    // Covers kinds outside the shared set. The null travels back through the remote lookup to
    // handleTilesNavigation, which stops there.
    default: return nullptr;
  }
}

// Compares against a written-out list, so the result does not depend on the order of the enum
// values. A further numbered variant counts as a filter only once it is listed here.
bool isPc3Filter(TileType type) {
  using T = TileType;
  for (T kind : {T::pc3Filter, T::pc3Filter1, T::pc3Filter2, T::pc3Filter3, T::pc3Filter4, T::pc3Filter5, T::pc3Filter6,
                 T::pc3Filter7, T::pc3Filter8})
    if (type == kind) return true;
  return false;
}

// Works like isPc3Filter, with its own list to extend. The two lists share no kind, so the order
// in which the caller tests them does not matter.
bool isFolderFilter(TileType type) {
  using T = TileType;
  for (T kind : {T::folderFilter, T::folderFilter1, T::folderFilter2, T::folderFilter3, T::folderFilter4,
                 T::folderFilter5, T::folderFilter6, T::folderFilter7, T::folderFilter8})
    if (type == kind) return true;
  return false;
}

}  // namespace

TileMap DefaultConfig::defaultHomeTiles(const SecondaryHomeConfig& config) {
  using T = TileType;
  TileMap tiles;
  // `key` places the tile in the map and selects its screen, while `type` is what the tile itself
  // reports; the two can differ. The tests and downloads checks come first because
  // defaultSetScreen returns null for them. The lambda captures by reference, which is sound
  // because it is used only while this function runs.
  auto add = [&](T key, const std::string& title, T type) {
    tiles.set(key, TileModel::builtIn(title, type, key == T::tests ? testsScreen()
                                                   : key == T::downloads ? downloads(std::nullopt)
                                                                         : defaultSetScreen(key, title)));
  };
  // The usual case, where the tile's type equals its key.
  auto entry = [&](T key, const std::string& title) { add(key, title, key); };
  entry(T::counselling, config.counsellingTitle);
  entry(T::workshops, config.workshopsTitle);
  entry(T::myZone, config.myZoneTitle);
  entry(T::audio, config.audioTitle);
  entry(T::testPass, config.testPassTitle);
  entry(T::timeTablePdf, config.timeTablePdfTitle);
  entry(T::feeds, config.feedsTitle);
  // The title is fixed here, unlike the neighbouring entries, which take theirs from the
  // configuration.
  entry(T::instantDoubts, "Quick Solutions");
  entry(T::syllabus, config.syllabusTitle);
  entry(T::myCourses, config.myCoursesTitle);
  entry(T::externalBooks, config.externalBooksTitle);
  entry(T::allDoubts, config.allDoubtsTitle);
  // The screen still comes from the key, so this tile opens the user's own doubts. Code that looks
  // at the tile's type, however, sees allDoubts.
  add(T::myDoubts, config.myDoubtsTitle, T::allDoubts);  // the all-doubts tile's icon and style
  entry(T::freeFolderCourses, config.freeFolderCoursesTitle);
  entry(T::freeTests, config.freeTestsTitle);
  entry(T::folderCourses, config.folderCoursesTitle);
  entry(T::categorizedCourses, config.categorizedCoursesTitle);
  entry(T::paidCourses, config.paidCoursesTitle);
  entry(T::tests, config.testsTitle);
  entry(T::freeClass, config.freeClassTitle);
  entry(T::featuredVideos, config.featuredVideosTitle);
  entry(T::quickLinks, config.quickLinksTitle);
  entry(T::store, config.storeTitle);
  entry(T::shorts, config.shortsTitle);
  entry(T::blog, config.blogTitle);
  entry(T::dailyQuiz, config.dailyQuizTitle);
  entry(T::quizSeries, config.quizSeriesTitle);
  entry(T::linkedCourses, config.linkedCoursesTitle);
  entry(T::eBooks, config.eBooksTitle);
  entry(T::notes2, config.notes2Title);
  entry(T::videoTimetable, config.videoTimetableTitle);
  entry(T::pedometer, config.pedometerTitle);
  entry(T::videoShorts, config.videoShortsTitle);
  entry(T::notes, config.notesTitle);
  entry(T::currentAffairs, config.currentAffairsTitle);
  entry(T::jobAlertVacancy, config.jobAlertVacancyTitle);
  entry(T::jobAlertAdmitCard, config.jobAlertAdmitCardTitle);
  entry(T::jobAlertResult, config.jobAlertResultTitle);
  entry(T::liveTest, config.liveTestTitle);
  entry(T::savedQuestions, config.savedQuestionsTitle);
  entry(T::testMaker, config.testMakerTitle);
  entry(T::categoryWiseFolderCourses, config.categoryWiseFolderCoursesTitle);
  // The configured title labels the tile only, since add() opens the downloads screen without one.
  entry(T::downloads, config.downloadsTitle);
  entry(T::studentProgressReport, config.studentProgressReportTitle);
  entry(T::recentActivity, config.recentActivityTitle);
  return tiles;
}

ViewRef DefaultConfig::getScreenByTileTypeForRemoteAppSettings(const TileModel& tile) {
  dLog(tile.toString());
  using T = TileType;
  const std::string& title = tile.title;
  // Lookup runs in three stages: the kinds with special handling here, then the two filter
  // families, then the shared switch. Tests and downloads must be caught in this first stage,
  // because the shared switch does not know them.
  switch (tile.type) {
    case T::tests: return testsScreen();
    case T::downloads: return downloads(title);
    case T::freePaidCourses: return std::make_shared<FreePaidCourse>(title);
    case T::jobAlertsCombinedTile: return std::make_shared<JobAlertsCombinedScreen>(title);
    case T::webview:
      // A missing link becomes an empty address, so a view is still created and
      // handleTilesNavigation can examine its url.
      return std::make_shared<MyWebView>(tile.link.value_or(""), MyWebViewOptions{.showAppBar = true, .horizontalPadding = 0});
    default: break;
  }
  // Without an exam id the screen is still created, with "" in its place.
  if (isPc3Filter(tile.type)) return std::make_shared<PC3FilterCourses>(tile.examId.value_or(""));
  if (isFolderFilter(tile.type)) return _getFolderFilterScreen(tile);
  return defaultSetScreen(tile.type, title);
}

ViewRef DefaultConfig::_getFolderFilterScreen(const TileModel& tile) {
  // The exam wins when both ids are set: exam "12" with folder "7" opens the list for exam 12, and
  // an empty exam with folder "7" opens folder 7. The dereference relies on isStringNOE being true
  // for an absent value.
  if (!UIHelper::isStringNOE(tile.examId)) return filterFolderCoursesScreen(*tile.examId, tile.title);
  if (!UIHelper::isStringNOE(tile.folderId)) return folderLevelCourses(tile.title, *tile.folderId);
  // With neither id the root list opens under this fixed title, not under the tile's own.
  return folderLevelCourses("Folder Level Courses", kRoot);
}

// The tile is taken by value so that it lives in the coroutine across its suspensions. The context
// is only referenced, so the caller must keep it alive until the future completes.
engine::Future<void> DefaultConfig::handleTilesNavigation(engine::BuildContext& context, TileModel tile) {
  // An unset `remote` counts as built-in. Such a tile opens the screen object it already carries,
  // whereas a remote one gets a new screen on each tap.
  ViewRef screen = tile.remote.value_or(false) ? getScreenByTileTypeForRemoteAppSettings(tile) : tile.screen;
  if (!screen) co_return;
  if (tile.type == TileType::webview) {
    // `web` points into the object owned by `screen`, which stays in the coroutine and so keeps
    // the pointer valid over the awaits below. A web tile whose screen is some other view skips
    // this block and opens normally.
    if (const auto* web = dynamic_cast<const MyWebView*>(screen.get())) {
      storage::LocalRepo repo;
      auto configuration = co_await repo.getConfiguration();
      // The view behind the context may have gone away while the configuration was being read, so
      // this is checked before the context is used again.
      if (!context.mounted()) co_return;
      // With no stored configuration, or any value other than "1", control falls through and the
      // page opens inside the app.
      if (configuration && configuration->basicRemoteConfig.OPEN_TILE_URL_IN_EXTERNAL == "1") {
        if (UIHelper::isStringNOE(web->url)) {
          UIHelper::showMessage(context, "No URL found");
          co_return;
        }
        std::string url = web->url;
        // The sink is obtained while the context is known to be mounted, so openLinks is given a
        // way to report messages without being handed the context itself.
        UIHelper::MessageSink sink = UIHelper::messageSinkFor(context);
        co_await UIHelper::openLinks(std::move(url), std::move(sink));
        // Ends here so that the same address is not also opened in the app.
        co_return;
      }
    }
  }
  // Shared exit for tiles that open inside the app, web links included when the external option is
  // not "1".
  moveTo(context, screen);
}

}  // namespace app
