#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "platform/download/task_store.h"
#include "platform/http/header_lines.h"
#include "platform/http/http_request.h"

namespace platform {

// How downloads behave on the wire; tests shorten the waits.
struct DownloadTuning {
  int parallel = 3;
  int attempts = 5;  // per stretch without progress
  std::chrono::milliseconds firstRetryDelay{1000};
  std::chrono::milliseconds maxRetryDelay{60'000};
  std::chrono::milliseconds connectTimeout{15'000};
  // A transfer slower than one byte a second for this long is given up and retried.
  std::chrono::milliseconds stallTimeout{30'000};
};

// Where a task's bytes wait until they are whole: beside the target, under a name of its own,
// so the target name only ever holds a finished file.
std::filesystem::path partialPathOf(const DownloadTask& task);

// The end of one attempt.
struct AttemptDone {};  // every byte is in the partial file
struct AttemptRetry {   // a passing fault: try again later from where the partial file ends
  std::string error;
};
struct AttemptFailed {  // nothing will come of trying again
  std::string error;
};
struct AttemptRestart {};  // the partial file does not fit the server's file: start again from 0
// Where the next attempt asks, and with which of the task's headers.
struct TransferTarget {
  std::string url;
  HttpHeaders headers;
};
struct AttemptRedirect {  // the server sent the file elsewhere; the redirect rule allows going there
  TransferTarget next;
};
using AttemptOutcome = std::variant<AttemptDone, AttemptRetry, AttemptFailed, AttemptRestart, AttemptRedirect>;

// One GET of a task's address (or of where a redirect led) into its partial file, asking with a
// Range request (and If-Range with the validator of the bytes held) for what the partial file
// does not hold yet. A partial file without a validator starts again from 0, and a piece whose
// validator is another one restarts the task. Redirects end the attempt: the HTTP client's
// redirect rule decides where the next one may go and which headers go along.
// Lives on the downloader's thread.
class Transfer {
 public:
  Transfer(StoredTask task, const DownloadTuning& tuning, std::optional<TransferTarget> target = std::nullopt);
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  // Opens the partial file and makes the request; a failure is the attempt's outcome.
  std::optional<AttemptOutcome> begin();
  CURL* handle() const { return easy_; }
  AttemptOutcome finish(int curlCode);

  const StoredTask& task() const { return task_; }
  std::int64_t bytesHeld() const { return offset_ + written_; }
  std::int64_t bytesThisAttempt() const { return written_; }
  std::optional<std::int64_t> total() const { return total_; }
  // What vouches for the partial file's bytes once the body has begun (empty when the server
  // gave nothing); before that, nothing.
  std::optional<std::string> validator() const { return bodyStarted_ && !redirected_ ? std::optional(validator_) : std::nullopt; }

 private:
  static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user);
  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user);
  bool startBody();
  AttemptOutcome writeFailure() const;
  AttemptOutcome statusOutcome(long status) const;
  AttemptOutcome redirectOutcome(long status) const;

  StoredTask task_;
  DownloadTuning tuning_;
  TransferTarget target_;
  CURL* easy_ = nullptr;
  HeaderLines headerLines_;
  int fd_ = -1;
  std::int64_t offset_ = 0;   // bytes the partial file held when the body began
  std::int64_t written_ = 0;  // bytes of this attempt's body written
  bool bodyStarted_ = false;
  bool rangeMismatch_ = false;
  bool redirected_ = false;  // a 3xx reply: its body is not the file
  int writeErrno_ = 0;
  std::optional<std::int64_t> total_;
  std::optional<std::int64_t> rangeStart_;
  std::optional<std::int64_t> rangeTotal_;
  std::string etag_;
  std::string lastModified_;
  std::string validator_;
  char errorBuffer_[256] = {};
};

}  // namespace platform
