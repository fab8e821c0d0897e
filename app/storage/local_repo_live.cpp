/*
 * Keeps a local copy of a live session's chat and the vote cast in its poll, each under a key made
 * from the live key. The chat methods turn their failures into log lines, while the poll methods
 * let exceptions reach the caller. Loading and saving handle the whole chat list at once, and
 * trimming is built from the two; saving does not trim by itself.
 */
#include "app/helpers/logging.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_access.h"
#include "app/storage/store_keys.h"

namespace app::storage {

using engine::Future;
using models::LiveCommentModel;
using platform::WriteCompletion;

namespace {

// Applied by the trim alone, so the stored list can be longer between trims.
constexpr std::size_t kKeptChatCopies = 100;

std::string chatKey(const std::string& liveKey) { return keys::kLocalChatMessages + liveKey; }
std::string pollKey(const std::string& liveKey) { return keys::kPollVote + liveKey; }

// Rethrows to reach the message; the pointer must not be null, which callers ensure by testing it
// first.
std::string failureText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

Future<std::vector<LiveCommentModel>> LocalRepo::getLocalChatMessages(std::string liveKey) {
  std::vector<LiveCommentModel> messages;
  std::exception_ptr failure;
  try {
    const auto text = co_await store::prefs().getText(chatKey(liveKey));
    // Empty text is treated like no text, because the parser would throw on it.
    if (text && !text->empty()) {
      const auto list = models::Json::parse(*text);
      // Caught just below, so it ends as a log line and an empty list.
      if (!list.is_array()) throw models::JsonReadError("expected a list of messages");
      for (const auto& item : list) messages.push_back(LiveCommentModel::fromJson(item));
      dLog("Loaded " + std::to_string(messages.size()) + " local chat messages for video: " + liveKey);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    dLog("Error loading local chat messages: " + failureText(failure));
    // Messages decoded before the failure are dropped too: if the 40th of 50 is unreadable, the
    // result is empty, not 39 messages.
    co_return std::vector<LiveCommentModel>{};
  }
  co_return messages;
}

// Replaces the stored copy, so the caller passes the whole list and not just the new messages.
Future<void> LocalRepo::saveLocalChatMessages(std::string liveKey, std::vector<LiveCommentModel> messages) {
  std::exception_ptr failure;
  try {
    auto list = models::Json::array();
    for (const auto& message : messages) list.push_back(message.toJson());
    co_await store::written(store::writeJson(chatKey(liveKey), list, WriteCompletion::held));
    dLog("Saved " + std::to_string(messages.size()) + " local chat messages for video: " + liveKey);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) dLog("Error saving local chat messages: " + failureText(failure));
}

Future<void> LocalRepo::trimLocalChatMessages(std::string liveKey) {
  std::exception_ptr failure;
  try {
    auto messages = co_await getLocalChatMessages(liveKey);
    if (messages.size() > kKeptChatCopies) {
      // Drops from the front: of 130 messages the first 30 go and the last 100 stay. The size
      // check above keeps the iterator arithmetic within the list.
      messages.erase(messages.begin(), messages.end() - kKeptChatCopies);
      co_await saveLocalChatMessages(liveKey, std::move(messages));
      dLog("Trimmed local chat messages to last " + std::to_string(kKeptChatCopies));
    }
  } catch (...) {
    // Loading and saving log their own failures. An unreadable copy arrives here as an empty list,
    // which is under the limit, so its text is left as it is.
    failure = std::current_exception();
  }
  if (failure) dLog("Error trimming local chat messages: " + failureText(failure));
}

Future<void> LocalRepo::recordPollVote(models::PollData poll, std::string liveKey) {
  const std::string text = poll.toJson();
  // A later vote under the same live key replaces this one. A false result is logged and not
  // raised.
  const bool saved = co_await store::prefs().set(pollKey(liveKey), text, WriteCompletion::saved);
  dLog(std::string(saved ? "true" : "false") + text);
}

Future<std::optional<models::PollData>> LocalRepo::getPollVote(std::string liveKey) {
  const auto text = co_await store::prefs().getText(pollKey(liveKey));
  if (!text) co_return std::nullopt;
  dLog(*text);
  co_return models::PollData::fromJson(*text);
}

Future<void> LocalRepo::clearPollVote(std::string liveKey) {
  const std::string key = pollKey(liveKey);
  // Looks first, so that no removal is issued when there is no vote.
  if (co_await store::prefs().get(key)) co_await store::written(store::prefs().remove(key, WriteCompletion::saved));
}

}  // namespace app::storage
