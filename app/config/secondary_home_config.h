#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/config/edition_elements.h"

namespace app {

// One tab of the tests screen that the tests tile opens: its title and the page under it.
struct TestTab {
  std::string title;
  ScreenTarget page;

  bool operator==(const TestTab&) const = default;
};

// Titles and switches of the built-in home tile set, one title per tile kind. Built with its
// defaults; nothing changes during the run.
struct SecondaryHomeConfig {
  std::string quizSeriesTitle = "Quiz Series";
  std::string folderCoursesTitle = "All Courses";
  std::string categorizedCoursesTitle = "Batches";
  std::string notes2Title = "PDFs";
  std::string notesTitle = "Notes";
  std::string dailyQuizTitle = "Quiz";
  std::string paidCoursesTitle = "Paid Batches";
  std::string linkedCoursesTitle = "Linked Courses";
  std::string storeTitle = "Store";
  std::string eBooksTitle = "E-Books";
  std::string folderFilter1Title = "Prelims";
  std::string folderFilter2Title = "Mains";
  std::string folderFilter3Title = "Economy";
  std::string folderFilter4Title = "Mentorship";
  std::string quickLinksTitle = "Quick Links";
  std::string shortsTitle = "Shorts";
  std::string videoShortsTitle = "Shorts";
  std::string blogTitle = "Blogs";
  std::string testsTitle = "Tests";
  std::string syllabusTitle = "Syllabus";
  std::string myCoursesTitle = "My Courses ";
  std::string currentAffairsTitle = "Current Affairs";
  std::string freeClassTitle = "Featured Classes";
  std::string featuredVideosTitle = "Featured Videos";
  std::string folderFilter1ExamId = "1";
  std::string folderFilter2ExamId = "2";
  std::string folderFilter3ExamId = "3";
  std::string folderFilter4ExamId = "4";
  std::string freeFolderCoursesTitle = "Special Courses";
  std::string freeTestsTitle = "Free Tests";
  std::string videoTimetableTitle = "Timetable";
  std::string pedometerTitle = "Step Counter";
  std::string allDoubtsTitle = "Discussions";
  std::string myDoubtsTitle = "My Doubts";
  std::string externalBooksTitle = "External Books";
  std::string feedsTitle = "Feeds";
  std::string timeTablePdfTitle = "Timetable PDF";
  std::string jobAlertResultTitle = "Results";
  std::string jobAlertVacancyTitle = "Vacancy";
  std::string jobAlertAdmitCardTitle = "Admit Card";
  std::string audioTitle = "Audio";
  std::string testPassTitle = "TestPass";
  std::string workshopsTitle = "Workshops";
  bool showFolderCourses = true;
  bool showCategorizedCourses = false;
  std::optional<bool> showMarketNews;  // unset counts as off
  std::optional<bool> showStockTracker;  // unset counts as off
  bool showFreeTests = false;
  std::string counsellingTitle = "Counselling";
  // In tab order. Empty: the tests tile opens the list of all test series; otherwise a tabbed
  // screen titled "Tests" with these tabs.
  std::vector<TestTab> testTabs;
  std::string myZoneTitle = "My Zone";
  std::string liveTestTitle = "Live Test";
  std::string savedQuestionsTitle = "Saved Questions";
  std::string testMakerTitle = "Test Maker";
  std::string categoryWiseFolderCoursesTitle = "Category Wise Courses";
  std::string downloadsTitle = "Downloads";
  std::string studentProgressReportTitle = "Student Progress Report";
  std::string recentActivityTitle = "Recent Activity";
};

// Which tabs the My Zone screen offers. `hasLiveAndUpcoming` is carried but not consulted there.
struct MyZoneConfig {
  bool hasLiveAndUpcoming = false;
  bool hasCourses = false;
  bool hasTests = false;

  // {"hasLiveAndUpcoming", "hasCourses", "hasTests"}, in that order.
  nlohmann::ordered_json toMap() const;
  std::string toJson() const;
  std::string toString() const;
  bool operator==(const MyZoneConfig&) const = default;
};

// Which lists a free course's screen offers.
struct FreeCourseConfig {
  bool showLive = false;
  bool showRecorded = false;

  // {"showLive", "showRecorded"}.
  nlohmann::ordered_json toJson() const;
  std::string toString() const;
  bool operator==(const FreeCourseConfig&) const = default;
};

}  // namespace app

template <>
struct std::hash<app::MyZoneConfig> {
  std::size_t operator()(const app::MyZoneConfig& c) const noexcept {
    return (std::size_t{c.hasLiveAndUpcoming} << 2) | (std::size_t{c.hasCourses} << 1) | std::size_t{c.hasTests};
  }
};

template <>
struct std::hash<app::FreeCourseConfig> {
  std::size_t operator()(const app::FreeCourseConfig& c) const noexcept {
    return (std::size_t{c.showLive} << 1) | std::size_t{c.showRecorded};
  }
};
