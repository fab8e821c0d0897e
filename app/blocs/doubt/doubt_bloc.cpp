/*
 * Turns each doubt event into network calls and reports the outcome as states. A handler announces
 * its loading state if it has one, builds a JSON request, awaits the reply and emits a loaded,
 * empty or success state. Exceptions from the storage or network calls are caught inside the
 * handler and become an error state, so they do not leave through its future. The handlers share
 * only network_ and the one stream of states, which is why some states serve more than one
 * request.
 */
#include "app/blocs/doubt/doubt_bloc.h"

#include "app/helpers/error_text.h"
#include "app/helpers/blank_text.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;
using models::Json;

// Registers one handler for each of the eight alternatives of DoubtEvent. The event is moved into
// the handler's by-value parameter and so lives in the coroutine's frame across every co_await;
// emit stays a reference and has to outlive the returned future.
DoubtBloc::DoubtBloc(NetworkHelper network) : Bloc(DoubtInitial{}), network_(std::move(network)) {
  on<LoadDoubt>([this](LoadDoubt event, Emitter<DoubtState>& emit) { return _loadDoubt(std::move(event), emit); });
  on<LoadDoubtTeacher>([this](LoadDoubtTeacher event, Emitter<DoubtState>& emit) { return _loadDoubtTeacher(std::move(event), emit); });
  on<LoadDoubtExam>([this](LoadDoubtExam event, Emitter<DoubtState>& emit) { return _loadDoubtExam(std::move(event), emit); });
  on<AddDoubt>([this](AddDoubt event, Emitter<DoubtState>& emit) { return _addDoubt(std::move(event), emit); });
  on<LoadAddDoubtComment>([this](LoadAddDoubtComment event, Emitter<DoubtState>& emit) {
    return _loadDoubtComment(std::move(event), emit);
  });
  on<AddComment>([this](AddComment event, Emitter<DoubtState>& emit) { return _addComment(std::move(event), emit); });
  on<DeleteDoubt>([this](DeleteDoubt event, Emitter<DoubtState>& emit) { return _deleteDoubt(std::move(event), emit); });
  on<DeleteComment>([this](DeleteComment event, Emitter<DoubtState>& emit) { return _deleteComment(std::move(event), emit); });
}

// Loads one page of doubts, for one student or for everybody, depending on the user id sent.
Future<void> DoubtBloc::_loadDoubt(LoadDoubt event, Emitter<DoubtState>& emit) {
  emit(DoubtLoading{});
  try {
    std::string userId = event.userId;
    // Only a blank id is replaced by the stored one: "" becomes the signed-in student's id, while
    // "-1" is not blank and goes out unchanged. The lookup sits inside the try, so a failed read
    // also ends as DoubtError.
    if (isBlank(userId)) userId = co_await storage::LocalRepo().getUserId();
    Json queries = {{"course_id", event.courseId}, {"start", event.start}, {"user_id", userId}};
    auto doubts = co_await network_.getdoubt(std::move(queries));
    // An empty reply has its own state, so DoubtLoaded from here holds at least one doubt.
    if (doubts.empty())
      emit(NoDoubts{});
    else
      emit(DoubtLoaded{std::move(doubts)});
  } catch (...) {
    emit(DoubtError{errorText(std::current_exception())});
  }
}

Future<void> DoubtBloc::_loadDoubtTeacher(LoadDoubtTeacher event, Emitter<DoubtState>& emit) {
  emit(DoubtTeacherLoading{});
  try {
    Json queries = {{"courseid", event.courseId}};
    auto teachers = co_await network_.getDoubtTecher(std::move(queries));
    if (teachers.empty())
      emit(NoDoubtTeachers{});
    else
      emit(DoubtTeacherLoaded{std::move(teachers)});
  } catch (...) {
    // The same DoubtError as for doubts and exams: a listener can't tell from the type which
    // request failed, only read the message.
    emit(DoubtError{errorText(std::current_exception())});
  }
}

Future<void> DoubtBloc::_loadDoubtExam(LoadDoubtExam event, Emitter<DoubtState>& emit) {
  emit(DoubtExamLoading{});
  try {
    // The exams do not depend on the course.
    Json queries = {{"start", event.start}};
    auto exams = co_await network_.getDoubtExam(std::move(queries));
    if (exams.empty())
      emit(NoDoubtExams{});
    else
      emit(DoubtExamLoaded{std::move(exams)});
  } catch (...) {
    emit(DoubtError{errorText(std::current_exception())});
  }
}

// Sends a new doubt; the author's id and name come from local storage, since the event does not
// carry them.
Future<void> DoubtBloc::_addDoubt(AddDoubt event, Emitter<DoubtState>& emit) {
  emit(AddingDoubt{});
  try {
    const std::string userId = co_await storage::LocalRepo().getUserId();
    const std::string userName = co_await storage::LocalRepo().getUserName();
    // Built only after both reads are done, so a failure in either one means that nothing is sent.
    Json body = {{"doubt", event.doubt},          {"exam_id", event.examId},     {"user_id", userId},
                 {"user_name", userName},         {"course_id", event.courseId}, {"teacher_id", event.teacherId},
                 {"image_url", event.imageUrl},   {"teacher_name", event.teacherName}};
    const bool added = co_await network_.addDoubt(std::move(body));
    // DoubtAdded carries no data; a screen that wants to show the new doubt has to load the list
    // again.
    if (added) emit(DoubtAdded{});
  } catch (...) {
    emit(DoubtError{errorText(std::current_exception())});
  }
}

Future<void> DoubtBloc::_loadDoubtComment(LoadAddDoubtComment event, Emitter<DoubtState>& emit) {
  // The comment list shares the exam list's loading state.
  emit(DoubtExamLoading{});
  try {
    Json queries = {{"doubt_id", event.doubtId}, {"start", event.start}};
    auto comments = co_await network_.getDoubtComment(std::move(queries));
    if (comments.empty())
      emit(AddDoubtCommentNoData{});
    else
      emit(AddDoubtCommentLoaded{std::move(comments)});
  } catch (...) {
    // The comment list has an error state of its own, so a listener for DoubtError alone does not
    // hear of this failure.
    emit(AddDoubtCommentError{errorText(std::current_exception())});
  }
}

// Shares AddingDoubt with _addDoubt; the two part only at success, where this one emits
// CommentAdded.
Future<void> DoubtBloc::_addComment(AddComment event, Emitter<DoubtState>& emit) {
  emit(AddingDoubt{});
  try {
    const std::string userId = co_await storage::LocalRepo().getUserId();
    const std::string userName = co_await storage::LocalRepo().getUserName();
    Json body = {{"doubt_id", event.doubtId}, {"comment", event.comment}, {"user_id", userId},
                 {"user_name", userName},     {"image_url", event.imageUrl}};
    const bool added = co_await network_.addcomment(std::move(body));
    if (added) emit(CommentAdded{});
  } catch (...) {
    emit(DoubtError{errorText(std::current_exception())});
  }
}

// Emits no progress state: listeners hear nothing until the reply, then DoubtDeleted or
// DoubtError.
Future<void> DoubtBloc::_deleteDoubt(DeleteDoubt event, Emitter<DoubtState>& emit) {
  try {
    // Another 2xx leaves the doubt on the screens.
    Json body = {{"doubt_id", event.doubtId}};
    if (co_await network_.deleteDoubt(std::move(body))) emit(DoubtDeleted{});
  } catch (...) {
    emit(DoubtError{errorText(std::current_exception())});
  }
}

// Works like _deleteDoubt, keyed by the comment's id. CommentDeleted does not name the comment, so
// the thread cannot drop a single row by it.
Future<void> DoubtBloc::_deleteComment(DeleteComment event, Emitter<DoubtState>& emit) {
  try {
    Json body = {{"comment_id", event.commentId}};
    if (co_await network_.deleteDoubtComment(std::move(body))) emit(CommentDeleted{});
  } catch (...) {
    emit(DoubtError{errorText(std::current_exception())});
  }
}

}  // namespace app

// These pair with the EXTERN lines at the end of doubt_bloc.h; keep the type arguments the same in
// both places.
ENGINE_BLOC_INSTANTIATE(app::DoubtEvent, app::DoubtState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::DoubtBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::DoubtBloc);
