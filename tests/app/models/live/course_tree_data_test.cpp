/*
 * Checks the list replies for subjects, topics and concepts, which share one four-key envelope.
 * Each reply is parsed into a typed response, inspected and written back. A single bad item or a
 * missing envelope key must fail the whole parse, so a caller does not get a partly filled list.
 */
#include "app/models/catalogue/course_tree_data.h"

#include <gtest/gtest.h>

#include "app/models/json.h"

namespace app::models {
namespace {

// The key order here matches what the responses write, which the equality checks rely on.
Json envelope(Json data) { return Json{{"status", 200}, {"msg", "ok"}, {"data", std::move(data)}, {"message", "Success"}}; }

TEST(CourseTreeDataTest, ListsKeepTheReplyOrderAndWriteTheirKeysInOrder) {
  const Json subjects = envelope(Json::array({
      Json{{"subjectid", "2"}, {"subject_name", "B"}, {"subject_logo", ""}, {"sortingparam", "9"}, {"is_paid", "1"}},
      Json{{"subjectid", "1"}, {"subject_name", "A"}, {"subject_logo", ""}, {"sortingparam", "1"}, {"is_paid", "0"}},
  }));
  const auto response = CourseSubjectResponse::fromJson(subjects);
  ASSERT_EQ(response.data.size(), 2u);
  // The ids arrive as 2, 1 and the sorting keys as 9, 1, so sorting by either would swap the
  // items.
  EXPECT_EQ(response.data[0].subjectid, "2") << "nothing sorts the list";
  EXPECT_EQ(response.toJson(), subjects);

  const Json topics = envelope(Json::array({Json{{"topicid", "11"}, {"topic_name", "T"}, {"topic_logo", ""}, {"sortingparam", 2}}}));
  const auto topicResponse = CourseTopicResponse::fromJson(topics);
  EXPECT_DOUBLE_EQ(topicResponse.data.at(0).sortingparam, 2.0);
  // The integer 2 comes back as the real 2.0. The library treats these as equal, so comparing with
  // the input would not show the change and the number's type is checked instead.
  EXPECT_TRUE(topicResponse.toJson()["data"][0]["sortingparam"].is_number_float());

  const Json concepts = envelope(Json::array({Json{{"conceptid", "121"}, {"concept_name", "C"}, {"concept_logo", ""}}}));
  EXPECT_EQ(CourseConceptResponse::fromJson(concepts).toJson(), concepts);
}

TEST(CourseTreeDataTest, AMissingKeyOrAnotherTypeFailsTheWholeReply) {
  // The subject's sorting key is text; the topic's a number.
  const Json numberSorted = envelope(Json::array({Json{{"subjectid", "1"}, {"subject_name", "A"}, {"subject_logo", ""},
                                                       {"sortingparam", 1}, {"is_paid", "1"}}}));
  EXPECT_THROW(CourseSubjectResponse::fromJson(numberSorted), JsonReadError);
  const Json textSorted = envelope(Json::array({Json{{"topicid", "11"}, {"topic_name", "T"}, {"topic_logo", ""}, {"sortingparam", "2"}}}));
  EXPECT_THROW(CourseTopicResponse::fromJson(textSorted), JsonReadError);

  const Json noLogo = envelope(Json::array({Json{{"conceptid", "121"}, {"concept_name", "C"}}}));
  EXPECT_THROW(CourseConceptResponse::fromJson(noLogo), JsonReadError);
  for (const char* key : {"status", "msg", "data", "message"}) {
    // The list is empty, so no item can cause the failure.
    Json reply = envelope(Json::array());
    reply.erase(key);
    EXPECT_THROW(CourseConceptResponse::fromJson(reply), JsonReadError) << key;
  }
}

}  // namespace
}  // namespace app::models
