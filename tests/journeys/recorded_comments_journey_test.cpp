// The comment thread under a recorded lecture: the student reads the newest comments in the
// player's side panel, writes one that reaches the back-end's thread, and answers a comment on its
// replies page, where the reply lands after the sixty already there.
#include "tests/journeys/course_journey.h"

namespace journeys {
namespace {

constexpr const char* kNewest = "Comment 51 on the mole concept lecture";
constexpr const char* kComment = "Is the mole a count or a mass";
constexpr const char* kReply = "A count, like a dozen";

class RecordedCommentsJourney : public CourseJourney {
 protected:
  // Sent: the field is empty again and the words stand in the thread.
  void waitForPosted(const std::string& words, const std::string& what) {
    if (!pollUntil([&] {
          const auto shown = findAll(text(words));
          return shown.size() == 1 && shown.front().type != "TextField";
        }))
      fail(what + " does not show in the thread, or stays in its field");
  }
};

TEST_F(RecordedCommentsJourney, AStudentCommentsOnALectureAndRepliesToAComment) {
  openCourse();
  openLecture();
  openSidePanel();
  reveal(text("Comments"));
  waitFor(text(kNewest));
  shot("thread");

  // The field lies under the thread, below the window's foot: the wheel over the panel's heading
  // scrolls the panel (over the thread it would scroll the thread).
  const Shown heading = waitFor(text("Mark as complete"));
  for (int turn = 0; turn < 10 && !appears(withKey("comment-input"), 500); ++turn) {
    display().wheel(heading.centre(), -3);
    settle(2'000);
  }
  click(withKey("comment-input"));
  type(kComment);
  click(withKey("comment-input-send"));
  waitForPosted(kComment, "the comment");
  shot("commented");
  EXPECT_TRUE(pollUntil([&] { return realtimeValue("/recordedComments/702").dump().find(kComment) != std::string::npos; }))
      << "the comment is not in the back-end's thread";

  // The whole thread on its own page, then the replies of the newest sample comment.
  click(withKey("view-all-comments"));
  waitFor(text(kNewest));
  // The whole thread arrives after the page is drawn: its cards move once more.
  settle();
  click(withKey("comment--Nsample051"));
  waitFor(text("Reply 59"));
  click(withKey("reply-input"));
  type(kReply);
  click(withKey("reply-input-send"));
  waitForPosted(kReply, "the reply");
  shot("replied");
  EXPECT_TRUE(pollUntil([&] {
    return realtimeValue("/recordedComments/702/-Nsample051/replies/60").dump().find(kReply) != std::string::npos;
  })) << "the reply did not land after the sixty stored ones";
}

}  // namespace
}  // namespace journeys
