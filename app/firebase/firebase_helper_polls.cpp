#include "app/firebase/firebase_helper.h"

#include "app/firebase/firebase_nodes.h"
#include "app/firebase/firebase_support.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

// Live quick polls with their leaderboard, and the polls of course rooms.
namespace app {
namespace {

using firebase_support::nowMs;
using firebase_support::segment;
using platform::firebase::DatabaseEvent;
using platform::firebase::DatabaseReference;
using platform::firebase::DataSnapshot;
using platform::firebase::ServerValue::increment;

// Counts are shared by every student of the class, so they change only by server increments;
// a poll whose count node is missing takes no count.
engine::Future<void> countVote(DatabaseReference counts, std::string optionKey) {
  const DataSnapshot existing = co_await counts.get();
  if (!existing.exists()) co_return;
  models::Json change = models::Json::object();
  change[optionKey] = increment(std::int64_t{1});
  co_await counts.update(std::move(change));
}

// Adds `marks` to the student's entry. A transaction rather than a read and a write, so that two
// answers of the same student (two devices, or a quick second poll) cannot drop a score.
engine::Future<void> addToLeaderboard(DatabaseReference entry, std::string name, std::int64_t marks,
                                      std::int64_t timeConsumed) {
  std::function<std::optional<models::Json>(const models::Json&)> update =
      [name, marks, timeConsumed](const models::Json& current) -> std::optional<models::Json> {
    models::Json next = current.is_object() ? current : models::Json::object();
    const std::int64_t before = current.is_object() ? models::readInt(current, "score").value_or(0) : 0;
    next["name"] = name;
    next["score"] = before + marks;
    next["time_consumed"] = timeConsumed;  // the latest answer's time replaces the earlier one
    return next;
  };
  co_await entry.runTransaction(std::move(update));
}

engine::Future<void> scoreAnswer(DatabaseReference polls, models::Json answer, std::int64_t pollReceivedAt) {
  if (!answer.is_object() || answer.empty()) co_return;
  const std::string leaderboardKey = answer.begin().key();
  const models::Json entry = answer.begin().value();
  const bool correct = models::readBool(entry, "is_correct").value_or(false);
  const DataSnapshot marksNode = co_await polls.child(correct ? nodes::positiveMarks : nodes::negativeMarks).get();
  // Without marks the entry stays as it is.
  if (!marksNode.value().is_number_integer()) co_return;
  const std::int64_t marks = marksNode.value().get<std::int64_t>();
  const std::int64_t elapsed = nowMs() - pollReceivedAt;
  co_await addToLeaderboard(polls.child(nodes::leaderboard).child(leaderboardKey),
                            models::readText(entry, "name").value_or(""), correct ? marks : -marks, elapsed);
}

engine::Future<void> quietly(engine::Future<void> work, std::string what);

// Only a count that was not written fails the vote: a counted vote whose score could not be
// written is still the student's answer.
engine::Future<void> liveVote(DatabaseReference polls, std::optional<models::Json> answer, std::int64_t pollReceivedAt,
                              std::string optionKey) {
  co_await countVote(polls.child(nodes::activePollAnswer), std::move(optionKey));
  if (answer) co_await quietly(scoreAnswer(polls, std::move(*answer), pollReceivedAt), "Error scoring poll answer: ");
}

engine::Future<void> communityVote(DatabaseReference poll, models::Json answer, std::string optionKey) {
  co_await countVote(poll.child("activePollAnswer"), std::move(optionKey));
  // An update, so only this student's entry is added or replaced.
  co_await poll.child("userAnswers").update(std::move(answer));
}

// Background work: the caller is told nothing, a failed step ends the vote.
engine::Future<void> quietly(engine::Future<void> work, std::string what) {
  std::string failure;
  try {
    co_await std::move(work);
  } catch (...) {
    failure = errorText(std::current_exception());
  }
  if (!failure.empty()) dLog(what + failure);
}

// As `quietly`, but the caller learns of the failure too (to undo what it showed).
engine::Future<void> logged(engine::Future<void> work, std::string what) {
  std::exception_ptr failure;
  try {
    co_await std::move(work);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  dLog(what + errorText(failure));
  std::rethrow_exception(failure);
}

// The query is held by the read's own frame: the caller's may be gone before the answer comes.
engine::Future<void> readOnceInto(platform::firebase::Query query, engine::StreamController<DatabaseEvent> out) {
  std::exception_ptr failure;
  try {
    DataSnapshot snapshot = co_await query.get();
    out.add(DatabaseEvent{.type = DatabaseEvent::Type::value, .snapshot = std::move(snapshot)});
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) out.addError(failure);
  out.close();
}

engine::Stream<DatabaseEvent> readOnceAsStream(platform::firebase::Query query) {
  engine::StreamController<DatabaseEvent> out;
  readOnceInto(std::move(query), out).detach();
  return out.stream();
}

}  // namespace

DatabaseReference FirebaseHelper::liveQuickPolls(const std::string& liveId) const {
  return dynamicDatabaseReference_.child(nodes::liveQuickPolls).child(segment(liveId));
}

DatabaseReference FirebaseHelper::coursePoll(const std::string& roomId) const {
  return staticDatabaseReference_.child(nodes::pollsCourseRoom).child(roomId).child("poll");
}

engine::Stream<DatabaseEvent> FirebaseHelper::getPollForLiveClass(const std::string& liveId) {
  return liveQuickPolls(liveId).child(nodes::activePoll).onValue();
}

engine::Stream<DatabaseEvent> FirebaseHelper::getPollResponses(const std::string& liveId) {
  return liveQuickPolls(liveId).child(nodes::activePollAnswer).onValue();
}

engine::Future<bool> FirebaseHelper::isPollingAllowed(std::string liveId) {
  const DataSnapshot value = co_await liveQuickPolls(liveId).child(nodes::startPolling).get();
  co_return value.value().is_number_integer() && value.value().get<std::int64_t>() == 1;
}

engine::Stream<DatabaseEvent> FirebaseHelper::getPollTimer(const std::string& liveId) {
  return dynamicDatabaseReference_.child(nodes::liveQuickPollTimer).child(segment(liveId)).child(nodes::remainingTimer).onValue();
}

engine::Stream<DatabaseEvent> FirebaseHelper::isPollLeaderBoardEnabled(const std::string& liveId) {
  return liveQuickPolls(liveId).child(nodes::enableLeaderboard).onValue();
}

engine::Stream<DatabaseEvent> FirebaseHelper::getPollLeaderBoard(const std::string& liveId) {
  return liveQuickPolls(liveId).child(nodes::leaderboard).orderByChild("score").limitToLast(10).onValue();
}

engine::Future<DataSnapshot> FirebaseHelper::getPositiveMarksforPoll(std::string liveId) {
  return liveQuickPolls(liveId).child(nodes::positiveMarks).get();
}

engine::Future<DataSnapshot> FirebaseHelper::getNegativeMarksForPoll(std::string liveId) {
  return liveQuickPolls(liveId).child(nodes::negativeMarks).get();
}

engine::Future<void> FirebaseHelper::markPollVote(std::optional<models::Json> answer, std::int64_t pollReceivedAt,
                                                  std::string optionKey, std::string liveId) {
  return logged(liveVote(liveQuickPolls(liveId), std::move(answer), pollReceivedAt, std::move(optionKey)),
                "Error marking poll vote: ");
}

engine::Future<DataSnapshot> FirebaseHelper::getCommunityPollData(std::string roomId) {
  return coursePoll(roomId).child("activePoll").child("activePollData").get();
}

engine::Future<DataSnapshot> FirebaseHelper::getCommunityPollUserAnswer(std::string roomId) {
  const std::string userId = co_await storage::LocalRepo().getUserId();
  co_return co_await coursePoll(roomId).child("userAnswers").child("user_" + userId).child("selectedOptionAnswers").get();
}

engine::Stream<DatabaseEvent> FirebaseHelper::getCommunityPollAnswers(const std::string& roomId, bool live) {
  const DatabaseReference answers = coursePoll(roomId).child("activePollAnswer");
  if (live) return answers.onValue();
  return readOnceAsStream(answers);
}

engine::Future<void> FirebaseHelper::markCommunityPollVote(models::Json answer, std::string optionKey, std::string roomId) {
  return logged(communityVote(coursePoll(roomId), std::move(answer), std::move(optionKey)),
                "Error marking community poll vote: ");
}

}  // namespace app
