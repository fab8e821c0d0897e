#pragma once

#include <string>
#include <variant>

namespace app {

// What the discussion screens and the doubt thread ask of the doubt bloc. Every value is text.
struct LoadDoubt {
  std::string start, courseId, userId;  // userId: empty for the signed-in student, "-1" for everybody
  bool operator==(const LoadDoubt&) const = default;
};
struct LoadDoubtTeacher {
  std::string courseId;
  bool operator==(const LoadDoubtTeacher&) const = default;
};
struct LoadDoubtExam {
  std::string start;
  bool operator==(const LoadDoubtExam&) const = default;
};
struct AddDoubt {
  std::string doubt, examId, courseId, teacherId, imageUrl, teacherName;
  bool operator==(const AddDoubt&) const = default;
};
struct LoadAddDoubtComment {
  std::string doubtId, start;
  bool operator==(const LoadAddDoubtComment&) const = default;
};
// A comment of a doubt's thread (not the recorded-video comments' event of the same name).
struct AddComment {
  std::string doubtId, comment, imageUrl;
  bool operator==(const AddComment&) const = default;
};
struct DeleteDoubt {
  std::string doubtId;
  bool operator==(const DeleteDoubt&) const = default;
};
struct DeleteComment {
  std::string commentId;
  bool operator==(const DeleteComment&) const = default;
};

using DoubtEvent = std::variant<LoadDoubt, LoadDoubtTeacher, LoadDoubtExam, AddDoubt, LoadAddDoubtComment, AddComment,
                                DeleteDoubt, DeleteComment>;

}  // namespace app
