#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/models/doubts/doubt_records.h"

namespace app {

// One stream of states for every doubt screen: each reacts only to the states it names.
struct DoubtInitial {
  bool operator==(const DoubtInitial&) const = default;
};
struct DoubtLoading {
  bool operator==(const DoubtLoading&) const = default;
};
struct DoubtLoaded {
  std::vector<models::DoubtData> doubts;
  bool operator==(const DoubtLoaded&) const = default;
};
struct NoDoubts {
  bool operator==(const NoDoubts&) const = default;
};
struct DoubtTeacherLoading {
  bool operator==(const DoubtTeacherLoading&) const = default;
};
struct DoubtTeacherLoaded {
  std::vector<models::DoubtTeacherData> teachers;
  bool operator==(const DoubtTeacherLoaded&) const = default;
};
struct NoDoubtTeachers {
  bool operator==(const NoDoubtTeachers&) const = default;
};
// The exam list's request, and the comment list's, under way.
struct DoubtExamLoading {
  bool operator==(const DoubtExamLoading&) const = default;
};
struct DoubtExamLoaded {
  std::vector<models::DoubtExamData> exams;
  bool operator==(const DoubtExamLoaded&) const = default;
};
struct NoDoubtExams {
  bool operator==(const NoDoubtExams&) const = default;
};
struct AddingDoubt {
  bool operator==(const AddingDoubt&) const = default;
};
struct DoubtAdded {
  bool operator==(const DoubtAdded&) const = default;
};
struct DoubtDeleted {
  bool operator==(const DoubtDeleted&) const = default;
};
// A doubt's comment was accepted (not the recorded-video comments' state of the same name).
struct CommentAdded {
  bool operator==(const CommentAdded&) const = default;
};
// A comment of the student's own was removed: the thread asks for its list again.
struct CommentDeleted {
  bool operator==(const CommentDeleted&) const = default;
};
struct AddDoubtCommentLoaded {
  std::vector<models::AddDoubtCommentData> comments;
  bool operator==(const AddDoubtCommentLoaded&) const = default;
};
struct AddDoubtCommentNoData {
  bool operator==(const AddDoubtCommentNoData&) const = default;
};
struct AddDoubtCommentError {
  std::string message;
  bool operator==(const AddDoubtCommentError&) const = default;
};
struct DoubtError {
  std::string message;
  bool operator==(const DoubtError&) const = default;
};

using DoubtState = std::variant<DoubtInitial, DoubtLoading, DoubtLoaded, NoDoubts, DoubtTeacherLoading, DoubtTeacherLoaded,
                                NoDoubtTeachers, DoubtExamLoading, DoubtExamLoaded, NoDoubtExams, AddingDoubt, DoubtAdded,
                                DoubtDeleted, CommentAdded, CommentDeleted, AddDoubtCommentLoaded, AddDoubtCommentNoData,
                                AddDoubtCommentError, DoubtError>;

}  // namespace app
