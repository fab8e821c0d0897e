/*
 * Tests how a purchased course's page is put together: which tabs it gets, where a topic leads,
 * what a recorded row does when tapped, and how live and previous classes are listed. The tab
 * tests call PC3CourseHelper directly and inspect the returned label and page pairs, with no page
 * mounted. The others mount a screen with show(), wait for a text or a view, then tap or drag.
 * Server faults and a stored configuration are put in place before the screen they concern is
 * shown, and the paging test counts requests to prove that none is sent twice.
 */
#include <gtest/gtest.h>

#include "app/helpers/pc3_course_helper.h"
#include "app/models/json.h"
#include "app/screens/discussion/discussion.h"
#include "app/screens/discussion/doubt_buddy.h"
#include "app/screens/live/course_live_upcoming.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/screens/purchased_course/course_tree_screens.h"
#include "app/screens/purchased_course/recorded_rows.h"
#include "app/ui/sheets/pdf_option_bottom_sheet.h"
#include "app/ui/state_views.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/catalogue/catalogue_fixture.h"

namespace app {
namespace {

using engine::find::byKey;
using engine::find::byType;
using engine::find::text;
using models::Json;

class CoursePageTest : public testing::CatalogueFixture {
 protected:
  // A bought course whose keys the caller may add to or override, for example is_paid "0" for one
  // not bought. course({}) passes a null value, not an object, so it leaves the base map as it is.
  static models::AllCourseData course(Json extra) {
    Json map{{"id", "14"}, {"course_name", "Chemistry Notes"}, {"is_paid", "1"}};
    if (extra.is_object()) map.update(extra);
    return models::AllCourseData::fromJson(map);
  }
  // Keeps the order of the tabs, so comparing with a list checks the order as well as the names.
  static std::vector<std::string> labels(const TabLayoutTabs& tabs) {
    std::vector<std::string> found;
    for (const auto& [label, page] : tabs) found.push_back(label);
    return found;
  }
  // The message the empty view was given (it shows the edition's own text).
  std::optional<std::string> noDataMessage() {
    // With no empty view in the tree the result is nullopt, which equals no message. A pumpUntil
    // that compares it therefore simply goes on waiting until the view appears.
    if (!tester->exists(byType<NoData>())) return std::nullopt;
    return dynamic_cast<const NoData&>(tester->element(byType<NoData>()).view()).message;
  }
};

TEST_F(CoursePageTest, TheTabsFollowTheSwitchesTheSaleAndTheConfiguration) {
  using Labels = std::vector<std::string>;
  // Without enable_tabs_control the show_ switches are not needed: the three standard tabs are
  // there.
  EXPECT_EQ(labels(PC3CourseHelper::courseTabs(course({}), nullptr)), (Labels{"Recorded", "Live", "Tests"}));
  // Every switch is on, and vod_courses has an empty middle entry. That entry gets no tab but
  // still uses up its number, so 12 is VOD 1 and 15 is VOD 3.
  const Json allOn{{"enable_tabs_control", "1"}, {"show_content_tab", "1"}, {"show_live_upcoming_tab", "1"},
                   {"show_test_tab", "1"}, {"show_feed_tab", "1"}, {"show_telegram_tab", "1"},
                   {"show_all_doubts_tab", "1"}, {"show_my_doubts_tab", "1"}, {"is_groupchat_enabled", "1"},
                   {"vod_courses", "12,,15"}};
  EXPECT_EQ(labels(PC3CourseHelper::courseTabs(course(allOn), nullptr)),
            (Labels{"Recorded", "Live", "Tests", "Feed", "Telegram", "All Doubts", "My Doubts", "Groups", "VOD 1", "VOD 3"}));
  // The same switches on a course not bought: the extra tabs and the VOD tabs go, and the three
  // standard ones stay.
  Json notBought = allOn;
  notBought["is_paid"] = "0";
  EXPECT_EQ(labels(PC3CourseHelper::courseTabs(course(notBought), nullptr)), (Labels{"Recorded", "Live", "Tests"}));
  // With the control on and no show_ switch given, even the standard tabs are gone, so callers
  // must cope with an empty list.
  Json allOff{{"enable_tabs_control", "1"}, {"is_paid", "0"}};
  EXPECT_TRUE(PC3CourseHelper::courseTabs(course(allOff), nullptr).empty());

  // The configuration's doubt buddy and labels.
  auto configuration = wait(network.getConfiguration());
  // Changes the local configuration object, which reaches courseTabs() by pointer; the calls above
  // pass null and get the built-in labels.
  configuration.paidCourseRemoteConfig.PC_DOUBT_BUDDY = "1";
  configuration.folderCourseRemoteConfig.FC_FEED_TITLE = "Wall";
  // The doubt buddy comes in after Tests, at index 3, and moves the later tabs on by one: the
  // feed, now called Wall, is at 4, and the two doubt lists are at 6 and 7.
  const auto tabs = labels(PC3CourseHelper::courseTabs(course(allOn), &configuration));
  EXPECT_EQ(tabs.at(3), "DoubtBuddy");
  EXPECT_EQ(tabs.at(4), "Wall");
  // The doubt tabs are the course's doubt lists inside the page, the doubt buddy its web page.
  const auto pages = PC3CourseHelper::courseTabs(course(allOn), &configuration);
  EXPECT_NE(dynamic_cast<const DoubtBuddy*>(pages.at(3).second.get()), nullptr);
  // Both doubt tabs are the same page type and differ in myDoubts. They have no app bar of their
  // own, and their title has to match the tab's label.
  for (const auto& [index, mine] : {std::pair{6, false}, std::pair{7, true}}) {
    const auto* doubts = dynamic_cast<const Discussion*>(pages.at(index).second.get());
    ASSERT_NE(doubts, nullptr) << pages.at(index).first;
    EXPECT_EQ(doubts->myDoubts, mine);
    EXPECT_EQ(doubts->courseId, "14");
    EXPECT_FALSE(doubts->appBar);
    EXPECT_EQ(doubts->title, pages.at(index).first);
  }

  // "12, 15": the second VOD tab's course keeps its leading space.
  const auto vods = PC3CourseHelper::courseTabs(course(Json{{"vod_courses", "12, 15"}}), nullptr);
  // Three standard tabs and two VOD tabs, so index 4 is the second VOD course.
  ASSERT_EQ(vods.size(), 5u);
  EXPECT_EQ(vods[4].first, "VOD 2");
  EXPECT_EQ(dynamic_cast<const CourseSubjects&>(*vods[4].second).courseId, " 15");

  // Ids and the VOD list must be strings; a number is refused with an exception and not converted.
  // Building the course lies inside the expectation too, so the throw may come from reading the
  // model or from making the tabs.
  EXPECT_THROW(PC3CourseHelper::courseTabs(course(Json{{"id", 14}}), nullptr), models::JsonReadError);
  EXPECT_THROW(PC3CourseHelper::courseTabs(course(Json{{"vod_courses", 12}}), nullptr), models::JsonReadError);
}

TEST_F(CoursePageTest, ATopicLeadsByItsConceptCount) {
  struct Case {
    const char* topic;
    const char* shows;
  };
  // The first two topics lead straight to a lecture, the third to a list of concepts with Entropy
  // in it. Thermodynamics has to stay last, because the step after the loop taps Entropy on the
  // page this case leaves open.
  for (const Case& c : {Case{"Mole Concept", "Mole Concept: lecture"}, Case{"Chemical Equilibrium", "Le Chatelier's Principle: lecture"},
                        Case{"Thermodynamics", "Entropy"}}) {
    // Mounted afresh for each case, so that each starts from the topic list and not from the page
    // the previous tap opened.
    show(std::make_shared<CourseTopics>("14", "1", true, course({})));
    ASSERT_TRUE(pumpUntilShown(text(c.topic))) << c.topic;
    tester->tap(text(c.topic));
    EXPECT_TRUE(pumpUntilShown(text(c.shows))) << c.topic;
  }
  // The concept list opens each concept's recorded list, untitled; an empty one says so.
  tester->tap(text("Entropy"));
  EXPECT_TRUE(tester->pumpUntil([&] { return noDataMessage() == "No Videos/PDFs"; }));
}

TEST_F(CoursePageTest, SubjectsShowTheOfflineViewOnFailureAndRecordedTheErrorText) {
  // Loads once without a fault, which shows that the failure below comes from the fault and not
  // from the course's data.
  show(std::make_shared<CourseSubjects>("14", true, course({})));
  EXPECT_TRUE(pumpUntilShown(text("Organic Chemistry")));
  // The status is 200 here, so the page has to notice the failure from the body and not from the
  // HTTP code.
  server.faults().set("/api/get/allsubjectfrmlivecourseclass", {devserver::FaultKind::NoMessageBody, 200, ""});
  show(std::make_shared<CourseSubjects>("14", true, course({})));
  EXPECT_TRUE(pumpUntilShown(byType<Offline>()));
  // This fault carries a message, and the recorded list has to show that text where the subjects
  // page shows its offline view.
  server.faults().set("/api/get/livecourseclassbycoursesubtopconceptapiv3", {devserver::FaultKind::Envelope, 500, "Lessons are down"});
  show(std::make_shared<CourseRecorded>(CourseRecordedOptions{.courseId = "14", .subjectId = "1", .topicId = "11"}));
  EXPECT_TRUE(pumpUntilShown(engine::find::textContaining("Lessons are down")));
}

TEST_F(CoursePageTest, APdfRowOffersItsPdfsAndOpensTheItemsFileAndLockedRowsSaySo) {
  show(std::make_shared<CourseRecorded>(
      CourseRecordedOptions{.courseId = "14", .subjectId = "1", .topicId = "11", .isPurchased = true,
                            .course = course(Json{{"course_thumbnail", "https://cdn.brightfen.test/14.png"}})}));
  ASSERT_TRUE(pumpUntilShown(text("Mole Concept: notes")));
  tester->tap(byKey(engine::ValueKey<std::string>("view-pdf")));
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(byType<PdfOptionBottomSheet>()));
  // The first tappable thing inside the sheet, taken as its first PDF entry. Searching within the
  // sheet keeps the row's own detectors out of the match.
  tester->tap(engine::descendantOf(byType<PdfOptionBottomSheet>(), byType<engine::GestureDetector>()).first());
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(byType<MyPDFViewer>()));
  const auto& viewer = dynamic_cast<const MyPDFViewer&>(tester->element(byType<MyPDFViewer>()).view());
  EXPECT_EQ(viewer.link, server.rootUrl() + "files/pdf/mole_concept.pdf") << "the item's file, deciphered";
  EXPECT_EQ(viewer.id, "611");

  // Builds an item with free_flag "0". It is locked together with the false passed to
  // recordedRow() below, which stands for a course not bought.
  const auto locked = [](const char* kind) {
    return models::CourseRecordData::fromJson(
        Json{{"id", "9"}, {"Title", std::string("Locked ") + kind}, {"material_type", kind}, {"free_flag", "0"}, {"pdf_link", "x"},
             {"livestream_links", Json::array()}, {"low_latency_enabled", false}, {"links", Json::array()}});
  };
  // A locked document says so on its view-PDF picture (the card itself takes no taps), a locked
  // video on the card.
  for (const auto& [kind, message] : {std::pair{"PDF", "You have to purchase the course to view this pdf"},
                                      std::pair{"VIDEO", "You have to purchase the course to view this video"}}) {
    // Both rounds run the same lines, so the kind is added to a failure's output to tell them
    // apart.
    SCOPED_TRACE(kind);
    show(engine::Scaffold({.body = engine::ListView({recordedRow(locked(kind), false, course({}))})}));
    if (std::string(kind) == "PDF") tester->tap(byKey(engine::ValueKey<std::string>("view-pdf")));
    else tester->tap(text(std::string("Locked ") + kind));
    tester->pump();
    EXPECT_TRUE(tester->exists(text(message)));
    // The message must come in place of the sheet, not along with it.
    EXPECT_FALSE(tester->exists(byType<PdfOptionBottomSheet>()));
  }
}

TEST_F(CoursePageTest, TheLiveTabShowsItsSectionsAndPagesPreviousClasses) {
  // Course 14 has both live and upcoming classes, so both sections must show.
  show(std::make_shared<CourseLiveUpcoming>(CourseLiveUpcomingOptions{.courseId = "14", .course = course({})}));
  ASSERT_TRUE(pumpUntilShown(text("Live & Upcoming")));
  EXPECT_TRUE(tester->exists(text("Chemical Bonding: live now")));
  EXPECT_TRUE(tester->exists(text("Upcoming")));

  // Only previous classes: the page opens on them.
  show(std::make_shared<CourseLiveUpcoming>(CourseLiveUpcomingOptions{.courseId = "109", .course = course({})}));
  ASSERT_TRUE(pumpUntilShown(text("Previous live class 1")));
  EXPECT_TRUE(tester->exists(text("Previous Live Sessions")));

  // Hidden by the configuration: no tabs, nothing live.
  storeConfiguration([](ConfigurationModel& c) { c.courseRemoteConfig.HIDE_PREVIOUS_LIVE = "1"; });
  // Shown again after the configuration is stored. This is the course that has just listed
  // previous classes, so their absence now is due to the setting and not to missing data.
  show(std::make_shared<CourseLiveUpcoming>(CourseLiveUpcomingOptions{.courseId = "109", .course = course({})}));
  EXPECT_TRUE(tester->pumpUntil([&] { return noDataMessage() == "No Live/Upcoming"; }));
  EXPECT_FALSE(tester->exists(text("Previous Live Sessions")));
}

TEST_F(CoursePageTest, PreviousClassesAskForTheNextPageOnceNearTheEnd) {
  std::vector<models::CourseRecordData> firstPage;
  // The first page is handed over in the options: 20 classes with ids 901 to 920. Its size decides
  // the start value expected of the next request.
  for (int n = 1; n <= 20; ++n)
    firstPage.push_back(models::CourseRecordData::fromJson(
        Json{{"id", std::to_string(900 + n)}, {"Title", "Previous live class " + std::to_string(n)}, {"material_type", "VIDEO"},
             {"livestream_links", Json::array()}, {"low_latency_enabled", false}, {"links", Json::array()}}));
  show(std::make_shared<PreviousLiveUpcomming>(PreviousLiveOptions{.courseId = "14", .firstPage = firstPage, .course = course({})}));
  ASSERT_TRUE(pumpUntilShown(text("Previous live class 1")));
  // Counted from here, so that requests made earlier do not matter.
  const auto before = requestsTo("get_previous_live_videos");
  // Far more than the list's height, so the drag reaches the end whatever the rows measure.
  tester->drag(byType<engine::ListView>(), {0, -20000});
  tester->drag(byType<engine::ListView>(), {0, -200});  // again before the page arrives: nothing more
  EXPECT_TRUE(loop.runUntil([&] { return requestsTo("get_previous_live_videos") == before + 1; }));
  bool askedFor21 = false;
  // The start value counts from 1: with 20 classes loaded, the next page begins at 21. The request
  // is recognised by its logged parameters.
  for (const auto& line : logs) askedFor21 = askedFor21 || line.find("\"start\":\"21\"") != std::string::npos;
  EXPECT_TRUE(askedFor21);

  // Scrolling on while the page travels asks nothing; once its five classes are appended the
  // next page starts at 26.
  EXPECT_TRUE(loop.runUntil([&] {
    // Each turn draws a frame and drags again, so newly appended rows are laid out and the list
    // can be scrolled to its new end. Five more classes make 25, hence a next start of 26.
    tester->pump();
    tester->drag(byType<engine::ListView>(), {0, -20000});
    return requestsTo("get_previous_live_videos") >= before + 2;
  }));
  // The loop stops at two or more requests; this exact count is what fails if the repeated drags
  // caused an extra one.
  EXPECT_EQ(requestsTo("get_previous_live_videos"), before + 2);
  bool askedFor26 = false;
  for (const auto& line : logs) askedFor26 = askedFor26 || line.find("\"start\":\"26\"") != std::string::npos;
  EXPECT_TRUE(askedFor26);
}

}  // namespace
}  // namespace app
