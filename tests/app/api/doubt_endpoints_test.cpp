/*
 * Covers the doubt calls of NetworkHelper from two sides: the institute's own lists of doubts,
 * exams, teachers and comments, and the separate doubt service that matches a pictured question
 * and returns a video answer. Tests run signed in as student 101, whose id decides which records
 * may be removed. Changes made by a post are confirmed by reading the list again, and faults set
 * on a path show how strictly replies are read and which failures reach the caller.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "tests/app/api/api_fixture.h"

namespace app {
namespace {

using devserver::Fault;
using devserver::FaultKind;
using models::Json;

// Takes any list whose records have an id that fits a string, so doubts and comments share it. The
// order is kept, because the tests compare it too.
std::vector<std::string> ids(const auto& records) {
  std::vector<std::string> list;
  for (const auto& record : records) list.push_back(record.id);
  return list;
}

class DoubtEndpointsTest : public testing::ApiFixture {
 protected:
  // The base class sets up first, so that the sign-in has a running fixture to work with.
  void SetUp() override {
    ApiFixture::SetUp();
    signIn("tok-asha-101", "101");
  }

  // A value of -1 for the course or the user leaves that filter out.
  Json doubtList(const std::string& course, const std::string& user) {
    return Json{{"course_id", course}, {"start", "-1"}, {"user_id", user}};
  }

  NetworkHelper network;
};

TEST_F(DoubtEndpointsTest, ListsAreReadByCourseAndStudentInTheServersOrder) {
  struct Case {
    std::string course, user;
    std::vector<std::string> expected;
  };
  // Course 14 holds 9002 and 9001, and of these only 9002 belongs to student 101. With both
  // filters left out four doubts come back, the highest id first. Course 77 has none, which is an
  // empty list and not a failure.
  for (const Case& c : {Case{"14", "-1", {"9002", "9001"}}, Case{"14", "101", {"9002"}},
                        Case{"-1", "-1", {"9004", "9003", "9002", "9001"}}, Case{"77", "-1", {}}}) {
    SCOPED_TRACE(c.course + "/" + c.user);
    EXPECT_EQ(ids(wait(network.getdoubt(doubtList(c.course, c.user)))), c.expected);
  }
  const auto sent = server.requestsTo("/api/doubt/get_doubt_list").back();
  EXPECT_EQ(sent.at("start"), "-1");

  const auto exams = wait(network.getDoubtExam(Json{{"start", "-1"}}));
  ASSERT_EQ(exams.size(), 3u);
  EXPECT_EQ(exams[2].examName, "Board Exams");
  EXPECT_EQ(wait(network.getDoubtTecher(Json{{"courseid", "14"}})).at(1).name, "Rohan Das");
  // Here -1 does not gather the teachers of the courses: course 14 alone has at least two, yet -1
  // gives one.
  EXPECT_EQ(wait(network.getDoubtTecher(Json{{"courseid", "-1"}})).size(), 1u);

  const auto comments = wait(network.getDoubtComment(Json{{"doubt_id", "9001"}, {"start", "-1"}}));
  // The assertion on the ids also guards the access to comments[0] below.
  ASSERT_EQ(ids(comments), (std::vector<std::string>{"7001", "7002", "7003"}));
  // Pictures lie on the server that answered, whatever its port.
  EXPECT_EQ(comments[0].image, server.rootUrl() + "files/pictures/results.png");
}

TEST_F(DoubtEndpointsTest, PostsLandAndOnlyTheStudentsOwnCanBeRemoved) {
  EXPECT_TRUE(wait(network.addDoubt(Json{{"doubt", "What is a mole?"}, {"exam_id", "31"}, {"user_id", "101"},
                                         {"user_name", "Asha Verma"}, {"course_id", "14"}, {"teacher_id", ""},
                                         {"image_url", ""}, {"teacher_name", ""}})));
  const auto mine = wait(network.getdoubt(doubtList("14", "101")));
  ASSERT_EQ(mine.size(), 2u);
  // Lists run from the newest doubt down, so the one just added stands first, before 9002.
  EXPECT_EQ(mine[0].doubt, "What is a mole?");
  // The id is given by the server, so the removal takes it from the list that was read back.
  EXPECT_TRUE(wait(network.deleteDoubt(Json{{"doubt_id", mine[0].id}})));
  EXPECT_EQ(wait(network.getdoubt(doubtList("14", "101"))).size(), 1u);
  // Tessa's doubt stays whoever asks for its removal.
  EXPECT_TRUE(failure<FetchDataException>(network.deleteDoubt(Json{{"doubt_id", "9001"}})));
  // Course 14 is back to the two doubts it began with: the added one is gone and 9001 was not
  // touched.
  EXPECT_EQ(wait(network.getdoubt(doubtList("14", "-1"))).size(), 2u);

  EXPECT_TRUE(wait(network.addcomment(Json{{"doubt_id", "9001"}, {"comment", "Thanks!"}, {"user_id", "101"},
                                           {"user_name", "Asha Verma"}, {"image_url", ""}})));
  auto comments = wait(network.getDoubtComment(Json{{"doubt_id", "9001"}, {"start", "-1"}}));
  ASSERT_EQ(comments.size(), 4u);
  EXPECT_EQ(comments[3].comment, "Thanks!");
  // Comment 7003 was there before this test and its removal is refused, while the student's new
  // comment can go. The count therefore falls from four to three.
  EXPECT_TRUE(failure<FetchDataException>(network.deleteDoubtComment(Json{{"comment_id", "7003"}})));
  EXPECT_TRUE(wait(network.deleteDoubtComment(Json{{"comment_id", comments[3].id}})));
  EXPECT_EQ(wait(network.getDoubtComment(Json{{"doubt_id", "9001"}, {"start", "-1"}})).size(), 3u);
  EXPECT_EQ(server.requestsTo("/api/doubt/remove_doubt_comment").back().at("comment_id"), comments[3].id);
}

TEST_F(DoubtEndpointsTest, RemovalsTakeAnyHandedBackStatusAndRecordsAreStrict) {
  server.faults().set("/api/doubt/remove_doubt", {FaultKind::Envelope, 204, ""});
  // A 204 is handed back as false, whereas the 500 below raises, so a caller has to look at the
  // result as well as catch the exception.
  EXPECT_FALSE(wait(network.deleteDoubt(Json{{"doubt_id", "9002"}})));
  server.faults().set("/api/doubt/remove_doubt", {FaultKind::Envelope, 500, "Down"});
  EXPECT_TRUE(failure<FetchDataException>(network.deleteDoubt(Json{{"doubt_id", "9002"}})));

  server.faults().set("/api/doubt/add_doubt", {FaultKind::Envelope, 201, "Made"});
  // Adding is stricter than removing: a status of 201 raises instead of being handed back.
  EXPECT_TRUE(failure<BadRequestException>(network.addDoubt(Json{{"doubt", "x"}})));

  // The record is left without its closing brace, so that each case below can end it in its own
  // way: with no image, with a null one, or with a date that is cut out and replaced.
  const std::string doubt = R"({"id": "1", "doubt": "d", "exam_id": "", "user_id": "101", "user_name": "A", "course_id": "14",
    "teacher_id": "", "teacher_name": "", "status": "1", "timestamp": "0", "datetime": "2026-12-11 08:00:00")";
  struct Case {
    const char* name;
    std::string body;
  };
  // Each body breaks one rule. For the bad date the record is cut just before 2026 and continued
  // with soon, which gives "datetime": "soon" and a valid image. The last case has an empty data
  // list, so the missing msg is the only thing that can fail.
  for (const Case& c : {Case{"no image", R"({"status": 200, "msg": "", "data": [)" + doubt + R"(}], "message": ""})"},
                        Case{"image null", R"({"status": 200, "msg": "", "data": [)" + doubt + R"(, "image": null}], "message": ""})"},
                        Case{"bad date", R"({"status": 200, "msg": "", "data": [)" + doubt.substr(0, doubt.rfind("2026")) +
                                              R"(soon", "image": ""}], "message": ""})"},
                        Case{"no msg", R"({"status": 200, "data": [], "message": ""})"}}) {
    SCOPED_TRACE(c.name);
    server.faults().set("/api/doubt/get_doubt_list", Fault{FaultKind::GivenBody, 200, "", c.body});
    EXPECT_TRUE(failure<models::JsonReadError>(network.getdoubt(doubtList("14", "-1"))));
  }
  server.faults().set("/api/doubt/get_doubt_list", {FaultKind::EmptyList, 200, "Nothing"});
  // An empty list in a complete envelope is a good answer, unlike the bodies above.
  EXPECT_TRUE(wait(network.getdoubt(doubtList("14", "-1"))).empty());
}

TEST_F(DoubtEndpointsTest, TheDoubtServiceAnswersMatchesAndVideos) {
  const auto question = wait(network.postDoubt(Json{{"image_url", "http://img.test/q.png"}}));
  // The match list is optional, so its presence is asserted before it is dereferenced.
  ASSERT_TRUE(question.matchedQuestions);
  EXPECT_EQ(question.matchedQuestions->at(1).questionId, "q-5003");
  EXPECT_EQ(question.questionImage, "http://img.test/q.png");

  const auto answer = wait(network.postViewAnswer(Json{{"parent_id", "q-5001"}, {"question_id", "q-5002"}}));
  // The address is made of a prefix and a file name from the reply, and the prefix follows the
  // server that answered.
  EXPECT_EQ(answer.videoAddress(), server.rootUrl() + "media/answers/q-5002.mp4");
  EXPECT_EQ(answer.answerId, 44012);
  const auto sent = server.requestsTo("/api/post/doubtnut_view_answer").back();
  EXPECT_EQ(sent.at("parent_id"), "q-5001");
  EXPECT_EQ(sent.at("question_id"), "q-5002");

  wait(network.postUpdateView(Json{{"view_id", "v-9001"}, {"engage_time", "5"}, {"video_time", "3"}}));
  EXPECT_EQ(server.requestsTo("/api/post/doubtnut_update_views").back().at("engage_time"), "5");
  // The view report's failure is nobody's business.
  server.faults().set("/api/post/doubtnut_update_views", {FaultKind::Envelope, 500, "Down"});
  // The wait is the whole check: the call has to complete normally although the server answers
  // 500.
  wait(network.postUpdateView(Json{{"view_id", "v-9001"}, {"engage_time", "6"}, {"video_time", "3"}}));
}

TEST_F(DoubtEndpointsTest, TheDoubtServicesMatchListAndFailures) {
  // The text stops inside data, after question_image, so each case adds its own match list or none
  // and then closes both objects.
  const std::string head = R"({"status": 200, "message": "ok", "data": {"question_id": "q", "ocr_text": "t", "question_image": "")";
  struct Case {
    const char* name;
    std::string body;
    std::optional<std::size_t> matches;
  };
  // Absent and null both mean that there is no list, while [] is a list of size 0. Comparing
  // optional sizes keeps those two outcomes apart.
  for (const Case& c : {Case{"absent", head + "}}", std::nullopt}, Case{"null", head + R"(, "matched_questions": null}})", std::nullopt},
                        Case{"empty", head + R"(, "matched_questions": []}})", 0u}}) {
    SCOPED_TRACE(c.name);
    server.faults().set("/api/post/doubtnut_ask", Fault{FaultKind::GivenBody, 200, "", c.body});
    const auto question = wait(network.postDoubt(Json{{"image_url", "u"}}));
    EXPECT_EQ(question.matchedQuestions ? std::optional(question.matchedQuestions->size()) : std::nullopt, c.matches);
  }
  const std::string partial = head + R"(, "matched_questions": [{"question_id": "a", "ocr_text": "b", "subject": "c", "chapter": "d"}]}})";
  server.faults().set("/api/post/doubtnut_ask", Fault{FaultKind::GivenBody, 200, "", partial});
  // A match with just these four fields fails the whole reply; it is not left out of the list.
  EXPECT_TRUE(failure<models::JsonReadError>(network.postDoubt(Json{{"image_url", "u"}})));

  // A lost service or its refusal is a failure, not an empty match list.
  server.faults().set("/api/post/doubtnut_ask", {FaultKind::Dropped});
  EXPECT_TRUE(failure<FetchDataException>(network.postDoubt(Json{{"image_url", "u"}})));
  server.faults().set("/api/post/doubtnut_ask", {FaultKind::Envelope, 503, "Busy"});
  EXPECT_TRUE(failure<FetchDataException>(network.postDoubt(Json{{"image_url", "u"}})));
  server.faults().set("/api/post/doubtnut_ask", {FaultKind::Envelope, 201, "Made"});
  EXPECT_TRUE(failure<BadRequestException>(network.postDoubt(Json{{"image_url", "u"}})));
}

}  // namespace
}  // namespace app
