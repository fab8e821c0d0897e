/*
 * Checks the rules that decide which category a course belongs to and which topic it gets, and the
 * set that gathers those topics. Most checks are plain function calls on records made from tiny
 * JSON objects. The two category rules can differ on the same text: "SSC CGL" is not in "SSC" by
 * the first, but mentions it by the second. The TopicSet test runs on the store fixture, because
 * the set saves its topics while gathering them.
 */
#include "app/screens/catalogue/course_rules.h"

#include <gtest/gtest.h>

#include "app/config/flavor_config.h"
#include "app/models/json.h"
#include "tests/app/config/test_edition.h"
#include "tests/app/storage/store_fixture.h"

namespace app::catalogue {
namespace {

using models::AllCourseData;
using models::Json;

// Takes Json and not a string, so that a test can also pass a number or null.
AllCourseData withCategory(Json category) { return AllCourseData::fromJson(Json{{"exam_category", std::move(category)}}); }

TEST(CourseRulesTest, ACourseBelongsToACategoryByItsCommaPartsOrWholeIgnoringCase) {
  struct Case {
    const char* examCategory;
    const char* category;
    bool in;
  };
  // Case is ignored only for the whole text: "ssc" is in "SSC", but "banking" is not found among
  // the parts of "SSC,Banking". Parts keep their spaces, so "SSC, Banking" holds " Banking", and
  // "SSC," ends in an empty part that matches the empty category.
  for (const Case& c : {Case{"SSC,Banking", "Banking", true}, Case{"SSC,Banking", "banking", false},
                        Case{"SSC,Banking", "SSC", true}, Case{"ssc", "SSC", true}, Case{"SSC, Banking", "Banking", false},
                        Case{"SSC, Banking", " Banking", true}, Case{"SSC CGL", "SSC", false}, Case{"", "", true},
                        Case{"SSC,", "", true}}) {
    EXPECT_EQ(inCategory(withCategory(c.examCategory), c.category), c.in) << c.examCategory << " / " << c.category;
  }
  EXPECT_THROW(inCategory(withCategory(7), "7"), models::JsonReadError) << "a category that is not text fails";
  EXPECT_THROW(inCategory(withCategory(nullptr), "SSC"), models::JsonReadError);
}

TEST(CourseRulesTest, StoredCategoryTabsMatchAnywhereInTheTextCaseCounting) {
  for (const char* listed : {"SSC", "SSC CGL", "PreSSC", "Banking,SSC"})
    EXPECT_TRUE(categoryMentions(withCategory(listed), "SSC")) << listed;
  for (const char* other : {"ssc", "Banking"}) EXPECT_FALSE(categoryMentions(withCategory(other), "SSC")) << other;
}

TEST(CourseRulesTest, TopicsNameBoughtAndUnboughtCoursesApart) {
  testing::freshBrightfenConfig();
  const std::string package = FlavorConfig::instance().packageName;
  struct Case {
    Json isPaid;
    std::string topic;
  };
  // Only 1, as a number or a text, counts as bought. Zero in either form and null all get the
  // "-np-" topic.
  for (const Case& c : {Case{"1", package + "-maths"}, Case{1, package + "-maths"}, Case{0, package + "-np-maths"},
                        Case{"0", package + "-np-maths"}, Case{nullptr, package + "-np-maths"}}) {
    EXPECT_EQ(courseTopic(AllCourseData::fromJson(Json{{"course_slug", "maths"}, {"is_paid", c.isPaid}})), c.topic) << c.isPaid;
  }
}

using TopicSetTest = storage_test::StoreTest;

TEST_F(TopicSetTest, KeepsEachTopicOnceInTheOrderFirstSeenAndStoresTheWhole) {
  TopicSet set;
  set.addAll({"b", "a", "b"}, "ALL_COURSES_SLUGS_LIST");
  // Here "a" is already known and only "c" is added. The store must then hold all three topics,
  // not just the two from this call.
  set.addAll({"c", "a"}, "ALL_COURSES_SLUGS_LIST");
  EXPECT_EQ(set.topics(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(await(storage::LocalRepo().getSlugs("ALL_COURSES_SLUGS_LIST")), set.topics());

  // A list of tens of thousands of courses, each page adding its topics again: a scan of the set per
  // topic would take tens of seconds here.
  std::vector<std::string> many;
  for (int i = 0; i < 50'000; ++i) many.push_back("pkg-course-" + std::to_string(i));
  TopicSet large;
  large.addAll(many, "MANY");
  // The second pass adds nothing, so the size stays at 50,000 and the last topic stays last.
  large.addAll(many, "MANY");
  ASSERT_EQ(large.topics().size(), many.size());
  EXPECT_EQ(large.topics().back(), many.back());
}

}  // namespace
}  // namespace app::catalogue
