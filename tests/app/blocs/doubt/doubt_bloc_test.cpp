/*
 * Covers the doubt bloc from event to request to state: listing doubts, exams, teachers and
 * comments, posting, and removing. The tests read the recorded requests to see which student the
 * bloc filled in from local storage, and set faults per path to reach the empty and failing
 * outcomes. One bloc serves a whole test, so the order of steps matters: a fault stays on its path
 * until another replaces it or all are cleared.
 */
#include "app/blocs/doubt/doubt_bloc.h"

#include <gtest/gtest.h>

#include "app/storage/local_repo.h"
#include "app/storage/store_keys.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;

class DoubtBlocTest : public testing::DashboardFixture {
 protected:
  void SetUp() override {
    DashboardFixture::SetUp();
    // Posts send the stored name as user_name. Signing in is followed by this write so that the
    // tests can expect a known one.
    wait(storage::LocalRepo::sharedPreferences().set(storage::keys::kUserName, std::string("Asha Verma")));
  }

  // Returns a copy of the newest request's fields. At least one request must have reached the
  // path, since back() on an empty list is undefined.
  std::map<std::string, std::string> lastSent(const std::string& path) { return server.requestsTo(path).back(); }

  // Constructed before SetUp signs the student in, so the id and name in its requests have to be
  // read from storage later.
  DoubtBloc bloc{network};
};

TEST_F(DoubtBlocTest, TheListIsTheStoredStudentsOrEverybodys) {
  struct Case {
    std::string userId, sent;
    std::size_t doubts;
  };
  // An empty or blank id is replaced by the stored 101, which brings that student's single doubt.
  // "-1" is sent unchanged and brings both doubts.
  for (const Case& c : {Case{"", "101", 1}, Case{"  ", "101", 1}, Case{"-1", "-1", 2}}) {
    SCOPED_TRACE("'" + c.userId + "'");
    auto states = statesUntil(bloc, seen<DoubtLoaded>(), LoadDoubt{"-1", "14", c.userId});
    EXPECT_TRUE(std::holds_alternative<DoubtLoading>(states.at(0)));
    EXPECT_EQ(ofKind<DoubtLoaded>(states).at(0).doubts.size(), c.doubts);
    const auto sent = lastSent("/api/doubt/get_doubt_list");
    EXPECT_EQ(sent.at("user_id"), c.sent);
    EXPECT_EQ(sent.at("course_id"), "14");
  }
  // An empty list has a state of its own, even though this bloc has loaded doubts before.
  server.faults().set("/api/doubt/get_doubt_list", {FaultKind::EmptyList, 200, ""});
  EXPECT_FALSE(ofKind<NoDoubts>(statesUntil(bloc, seen<NoDoubts>(), LoadDoubt{"-1", "14", "-1"})).empty());
  server.faults().set("/api/doubt/get_doubt_list", {FaultKind::Envelope, 500, "Doubts are down"});
  // The error state carries the service's own message.
  auto failed = statesUntil(bloc, seen<DoubtError>(), LoadDoubt{"-1", "14", "-1"});
  EXPECT_EQ(ofKind<DoubtError>(failed).at(0).message, "Doubts are down");
  EXPECT_TRUE(ofKind<DoubtLoaded>(failed).empty()) << "the previous list is not emitted again";
}

TEST_F(DoubtBlocTest, ExamsTeachersAndCommentsHaveTheirOwnStates) {
  auto exams = statesUntil(bloc, seen<DoubtExamLoaded>(), LoadDoubtExam{"-1"});
  EXPECT_TRUE(std::holds_alternative<DoubtExamLoading>(exams.at(0)));
  EXPECT_EQ(ofKind<DoubtExamLoaded>(exams).at(0).exams.size(), 3u);

  auto teachers = statesUntil(bloc, seen<DoubtTeacherLoaded>(), LoadDoubtTeacher{"-1"});
  EXPECT_TRUE(std::holds_alternative<DoubtTeacherLoading>(teachers.at(0)));
  EXPECT_EQ(lastSent("/api/get/getteacherbycourse").at("courseid"), "-1");
  // The count proves that exactly one state comes before NoDoubtTeachers and that nothing follows
  // it.
  EXPECT_EQ(statesUntil(bloc, seen<NoDoubtTeachers>(), LoadDoubtTeacher{"404"}).size(), 2u);

  // The comment list shares the exam list's loading state and has an error of its own.
  auto comments = statesUntil(bloc, seen<AddDoubtCommentLoaded>(), LoadAddDoubtComment{"9001", "-1"});
  EXPECT_TRUE(std::holds_alternative<DoubtExamLoading>(comments.at(0)));
  EXPECT_EQ(ofKind<AddDoubtCommentLoaded>(comments).at(0).comments.size(), 3u);
  // Thread 9002 has no comments, which is reported as no data and not as a loaded list of zero.
  EXPECT_FALSE(ofKind<AddDoubtCommentNoData>(statesUntil(bloc, seen<AddDoubtCommentNoData>(), LoadAddDoubtComment{"9002", "-1"})).empty());
  server.faults().set("/api/doubt/get_doubt_comments", {FaultKind::Envelope, 500, "Thread is down"});
  EXPECT_EQ(ofKind<AddDoubtCommentError>(statesUntil(bloc, seen<AddDoubtCommentError>(), LoadAddDoubtComment{"9001", "-1"})).at(0).message,
            "Thread is down");
  // A failed post ends in the general DoubtError, unlike a failed comment list, which has
  // AddDoubtCommentError.
  server.faults().set("/api/doubt/add_doubt_comment", {FaultKind::Envelope, 500, "Posting is down"});
  EXPECT_FALSE(ofKind<DoubtError>(statesUntil(bloc, seen<DoubtError>(), AddComment{"9001", "Hi", ""})).empty());
}

TEST_F(DoubtBlocTest, PostsCarryTheStoredStudentAndRemovalsAnswerByStatus) {
  // The fifth value is the picture. Left empty, it must still be sent as an empty image_url,
  // because at() below throws on a missing key.
  auto added = statesUntil(bloc, seen<DoubtAdded>(), AddDoubt{"What is a mole?", "31", "14", "501", "", "Dr. Kavita Menon"});
  EXPECT_TRUE(std::holds_alternative<AddingDoubt>(added.at(0)));
  auto sent = lastSent("/api/doubt/add_doubt");
  EXPECT_EQ(sent.at("user_id"), "101");
  EXPECT_EQ(sent.at("user_name"), "Asha Verma");
  EXPECT_EQ(sent.at("teacher_name"), "Dr. Kavita Menon");
  EXPECT_EQ(sent.at("image_url"), "");

  EXPECT_FALSE(ofKind<CommentAdded>(statesUntil(bloc, seen<CommentAdded>(), AddComment{"9001", "Thanks", "http://pic.test/a.png"})).empty());
  EXPECT_EQ(lastSent("/api/doubt/add_doubt_comment").at("image_url"), "http://pic.test/a.png");

  // 9002 is Asha's own. A 204 answer says nothing: once the removal was answered, a list asked
  // for after it is the only thing that moves.
  server.faults().set("/api/doubt/remove_doubt", {FaultKind::Envelope, 204, ""});
  // statesUntil needs a state to wait for and a 204 gives none, so the states are collected by
  // hand across both events.
  std::vector<DoubtState> quiet;
  auto listening = bloc.stream().listen([&](const DoubtState& state) { quiet.push_back(state); });
  bloc.add(DeleteDoubt{"9002"});
  // The list is asked for only after the removal has reached the server; otherwise its arrival
  // would prove nothing about the removal.
  ASSERT_TRUE(loop.runUntil([&] { return !server.requestsTo("/api/doubt/remove_doubt").empty(); }));
  bloc.add(LoadDoubt{"-1", "14", "-1"});
  ASSERT_TRUE(loop.runUntil([&] { return !ofKind<DoubtLoaded>(quiet).empty(); }));
  // Lets late states arrive before their absence is checked.
  loop.runUntilIdle();
  EXPECT_TRUE(ofKind<DoubtDeleted>(quiet).empty());
  EXPECT_TRUE(ofKind<DoubtError>(quiet).empty());
  // Stops the collecting here, so the states of the later removals do not run into this list.
  listening.cancel();
  server.faults().set("/api/doubt/remove_doubt", {FaultKind::Envelope, 500, "Removal is down"});
  EXPECT_FALSE(ofKind<DoubtError>(statesUntil(bloc, seen<DoubtError>(), DeleteDoubt{"9002"})).empty());
  // Lifts the fault so that the devserver handles the removal itself. The same event has now given
  // silence for 204, an error for 500 and DoubtDeleted for success.
  server.faults().clearAll();
  EXPECT_FALSE(ofKind<DoubtDeleted>(statesUntil(bloc, seen<DoubtDeleted>(), DeleteDoubt{"9002"})).empty());

  // Only the student's own comments go; the thread then asks again.
  EXPECT_FALSE(ofKind<DoubtError>(statesUntil(bloc, seen<DoubtError>(), DeleteComment{"7003"})).empty());
  // Comment 7003 was refused above with the same event, so the difference lies in the comment and
  // not in the request's form.
  EXPECT_FALSE(ofKind<CommentDeleted>(statesUntil(bloc, seen<CommentDeleted>(), DeleteComment{"7002"})).empty());
  EXPECT_EQ(lastSent("/api/doubt/remove_doubt_comment").at("comment_id"), "7002");
}

TEST_F(DoubtBlocTest, WithoutAStoredStudentThePostSendsEmptyTexts) {
  // Undoes what SetUp stored. Missing values must be sent as empty texts, not left out, and must
  // not stop the post.
  wait(storage::LocalRepo::sharedPreferences().remove(storage::keys::kUserId));
  wait(storage::LocalRepo::sharedPreferences().remove(storage::keys::kUserName));
  statesUntil(bloc, seen<DoubtAdded>(), AddDoubt{"Anyone?", "-1", "-1", "", "", ""});
  const auto sent = lastSent("/api/doubt/add_doubt");
  EXPECT_EQ(sent.at("user_id"), "");
  EXPECT_EQ(sent.at("user_name"), "");
  EXPECT_EQ(sent.at("course_id"), "-1");
}

}  // namespace
}  // namespace app
