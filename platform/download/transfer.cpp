/*
 * Runs one attempt at fetching a task's file with a libcurl easy handle, appending to a partial
 * file or starting it over. begin() opens that file, settles the offset to resume from and sets up
 * the handle. While the handle runs, onHeader() notes what the reply says of itself, and the first
 * call of onBody() has startBody() judge whether the reply fits the bytes held. The callbacks can
 * only stop a transfer, not say why, so they leave the reason in writeErrno_ and rangeMismatch_.
 * finish(), called after the transfer ends, turns those and curl's result into one outcome.
 */
#include "platform/download/transfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/download/downloader.h"
#include "platform/http/header_text.h"
#include "platform/http/lazy_curl.h"
#include "platform/http/redirect_rule.h"

namespace platform {

namespace {

// The whole text must be a number in range: "5000" parses, while "*", "12x", an empty text and an
// overflow give nothing.
std::optional<std::int64_t> parseInt(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// The task id keeps two tasks with the same filename apart: "a.zip" of task "7" waits in
// "a.zip.7.part".
std::filesystem::path partialPathOf(const DownloadTask& task) {
  return std::filesystem::path(task.savedDir) / (task.filename + "." + task.taskId + ".part");
}

namespace {
bool isRedirect(long status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }
}  // namespace

// target_ falls back to task_, not to the moved-from parameter. That works because task_ is
// declared before target_ and so is initialised first.
Transfer::Transfer(StoredTask task, const DownloadTuning& tuning, std::optional<TransferTarget> target)
    : task_(std::move(task)),
      tuning_(tuning),
      target_(target ? std::move(*target) : TransferTarget{task_.task.url, task_.headers}) {}

// The handle goes first, while the header list it points at still exists. The partial file stays
// on disk for a later attempt.
Transfer::~Transfer() {
  if (easy_) lazy_curl::curl_easy_cleanup(easy_);
  if (fd_ >= 0) ::close(fd_);
}

// An empty result means that the handle is ready to run.
std::optional<AttemptOutcome> Transfer::begin() {
  const auto partial = partialPathOf(task_.task);
  // No O_TRUNC: the bytes of earlier attempts are what makes resuming possible.
  fd_ = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    writeErrno_ = errno;
    return writeFailure();
  }
  struct stat info{};
  // The file is not opened with O_APPEND, so the position must be moved to the end or new bytes
  // would overwrite the old ones.
  if (::fstat(fd_, &info) != 0 || ::lseek(fd_, 0, SEEK_END) < 0) {
    writeErrno_ = errno;
    return writeFailure();
  }
  offset_ = info.st_size;
  // Bytes that nothing vouches for cannot be joined to what the server sends now: they may be
  // of another version of the file (the program stopped before it saved the validator).
  if (offset_ > 0 && task_.validator.empty()) {
    // ftruncate leaves the file position where it was. Without the seek the next write would land
    // past the end and leave a gap of zeros before it.
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) < 0) {
      writeErrno_ = errno;
      return writeFailure();
    }
    offset_ = 0;
  }
  // A validator with no bytes behind it vouches for nothing.
  if (offset_ == 0) task_.validator.clear();

  easy_ = lazy_curl::curl_easy_init();
  if (!easy_) return AttemptRetry{download_text::cannotConnect(task_.task.filename)};
  // Lets whoever drives the handle get back from it to this Transfer.
  lazy_curl::curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
  lazy_curl::curl_easy_setopt(easy_, CURLOPT_URL, target_.url.c_str());
  // The same rules as every request of the app: web addresses only, certificates verified.
  lazy_curl::curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  lazy_curl::curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // A 3xx reply then ends the transfer as an ordinary success, and finish() hands it to
  // redirectOutcome().
  lazy_curl::curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
  lazy_curl::curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  lazy_curl::curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
  lazy_curl::curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  // Replies of 400 and above end with CURLE_HTTP_RETURNED_ERROR, so an error page is not written
  // into the partial file.
  lazy_curl::curl_easy_setopt(easy_, CURLOPT_FAILONERROR, 1L);
  lazy_curl::curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(tuning_.connectTimeout.count()));
  lazy_curl::curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // curl counts in whole seconds here and takes 0 as "no limit". 30000 ms becomes 30, and 500 ms
  // would become 0, hence the floor of 1.
  lazy_curl::curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(tuning_.stallTimeout.count() / 1000)));
  lazy_curl::curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
  lazy_curl::curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
  lazy_curl::curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
  lazy_curl::curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
  lazy_curl::curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  for (const auto& [name, value] : target_.headers) {
    // The range is ours to ask for.
    if (sameHeaderName(name, "Range") || sameHeaderName(name, "If-Range")) continue;
    headerLines_.add(name, value);
  }
  // Byte positions count from 0, so with 1000 bytes held "bytes=1000-" asks for the first missing
  // byte and all after it.
  if (offset_ > 0) {
    headerLines_.add("Range", "bytes=" + std::to_string(offset_) + "-");
    // Should the file have changed since, the server sends all of it instead of a piece.
    if (!task_.validator.empty()) headerLines_.add("If-Range", task_.validator);
  }
  // curl keeps the pointer and does not copy the list, so headerLines_ must live as long as the
  // handle uses it.
  lazy_curl::curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerLines_.list());
  return std::nullopt;
}

// Gets one header line per call, not null-terminated. It returns the full size even for lines it
// ignores, since any other count makes curl abort the transfer.
std::size_t Transfer::onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    // A new reply (after a redirect): forget what the last one said.
    t.rangeStart_.reset();
    t.rangeTotal_.reset();
    t.etag_.clear();
    t.lastModified_.clear();
    return size * count;
  }
  const auto colon = line.find(':');
  if (colon == std::string_view::npos) return size * count;
  const auto name = trimHeaderText(line.substr(0, colon));
  const auto value = trimHeaderText(line.substr(colon + 1));
  if (sameHeaderName(name, "Content-Range") && value.starts_with("bytes ")) {
    // "bytes START-END/TOTAL", or "bytes */TOTAL" with a refused range.
    const auto range = value.substr(6);
    const auto slash = range.find('/');
    if (slash != std::string_view::npos) {
      t.rangeTotal_ = parseInt(range.substr(slash + 1));
      const auto dash = range.find('-');
      if (dash != std::string_view::npos && dash < slash) t.rangeStart_ = parseInt(range.substr(0, dash));
    }
  } else if (sameHeaderName(name, "ETag")) {
    t.etag_ = std::string(value);
  } else if (sameHeaderName(name, "Last-Modified")) {
    t.lastModified_ = std::string(value);
  }
  return size * count;
}

// Runs once, before the first body byte is written. False refuses the body, with the reason left
// in rangeMismatch_ or writeErrno_.
bool Transfer::startBody() {
  bodyStarted_ = true;
  long status = 0;
  lazy_curl::curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
  if (isRedirect(status)) {
    redirected_ = true;
    return true;
  }
  // A weak tag does not promise the same bytes, so it cannot vouch for a range.
  const std::string validator = !etag_.empty() && !etag_.starts_with("W/") ? etag_ : lastModified_;
  if (status == 206) {
    // The piece must begin exactly where the file ends. With 1000 bytes held, a piece starting at
    // 0 would repeat the beginning after byte 999; a 206 that names no start is refused too.
    if (!rangeStart_ || *rangeStart_ != offset_) {
      rangeMismatch_ = true;
      return false;
    }
    // A server that ignores If-Range sends a piece of whatever it holds now: one that says it is
    // of another version does not belong after the partial file.
    if (offset_ > 0 && validator != task_.validator) {
      rangeMismatch_ = true;
      return false;
    }
    // This is the size of the whole file, not of the piece, so it compares with bytesHeld(): 1000
    // held and 4000 received make 5000.
    total_ = rangeTotal_;
  } else {
    // The whole file: whatever the partial file held is replaced.
    if (offset_ > 0 && (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) < 0)) {
      writeErrno_ = errno;
      return false;
    }
    // bytesHeld() must count only this body from here on.
    offset_ = 0;
    // curl reports -1 for an unknown length. total_ then stays empty and finish() cannot check for
    // a short body.
    curl_off_t length = -1;
    lazy_curl::curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (length >= 0) total_ = length;
  }
  validator_ = validator;
  return true;
}

// Returning less than was handed over makes curl end the transfer with a write error.
std::size_t Transfer::onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  if (!t.bodyStarted_ && !t.startBody()) return 0;
  // The body of a redirect is reported as taken but dropped, so the partial file stays as it was.
  if (t.redirected_) return size * count;
  std::size_t left = size * count;
  while (left > 0) {
    // write() may take only part: of 16384 bytes it may accept 10000, and the loop goes on with
    // the other 6384.
    const ssize_t n = ::write(t.fd_, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      t.writeErrno_ = errno;
      return 0;  // ends the transfer with a write error
    }
    data += n;
    left -= static_cast<std::size_t>(n);
    // Counted after each write, so bytesHeld() is still right when a later write fails.
    t.written_ += n;
  }
  return size * count;
}

// Expects writeErrno_ to be set. Each case is final, so a full disk or a missing folder is not
// retried.
AttemptOutcome Transfer::writeFailure() const {
  const std::string& name = task_.task.filename;
  switch (writeErrno_) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return AttemptFailed{download_text::diskFull(name)};
    case EACCES:
    case EPERM: return AttemptFailed{download_text::cannotWrite(name, task_.task.savedDir, "permission denied")};
    case EROFS: return AttemptFailed{download_text::cannotWrite(name, task_.task.savedDir, "the folder is read-only")};
    case ENOENT:
    case ENOTDIR: return AttemptFailed{download_text::cannotWrite(name, task_.task.savedDir, "the folder does not exist")};
    default: return AttemptFailed{download_text::cannotWrite(name, task_.task.savedDir, std::strerror(writeErrno_))};
  }
}

AttemptOutcome Transfer::statusOutcome(long status) const {
  const std::string& name = task_.task.filename;
  const int code = static_cast<int>(status);
  // With 5000 bytes held, a server total of 5000 means done; another total or none means starting
  // over. With nothing held, a 416 falls through to a refusal, since starting from 0 would only
  // repeat the same request.
  if (status == 416 && offset_ > 0) {
    // Nothing left to send: either the partial file already holds it all, or it is longer
    // than the server's file and must go.
    if (rangeTotal_ && *rangeTotal_ == offset_) return AttemptDone{};
    return AttemptRestart{};
  }
  if (status == 404 || status == 410) return AttemptFailed{download_text::notFound(name, code)};
  // These statuses can pass with time; the other errors are final.
  if (status == 408 || status == 429 || status >= 500) return AttemptRetry{download_text::serverError(name, code)};
  return AttemptFailed{download_text::refused(name, code)};
}

AttemptOutcome Transfer::redirectOutcome(long status) const {
  // curl works out the absolute address even though it does not follow it; null means that the
  // reply named none.
  char* location = nullptr;
  lazy_curl::curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &location);
  if (!location) return AttemptFailed{download_text::redirectRefused(task_.task.filename)};
  // Built from this hop's headers, not the task's, so a header dropped at an earlier hop does not
  // come back.
  const HttpRequest request{.url = target_.url, .headers = target_.headers};
  const auto next = followRedirect(request, static_cast<int>(status), location);
  if (std::holds_alternative<RedirectRefused>(next)) return AttemptFailed{download_text::redirectRefused(task_.task.filename)};
  const auto& followed = std::get<HttpRequest>(next);
  return AttemptRedirect{{followed.url, followed.headers}};
}

AttemptOutcome Transfer::finish(int curlCode) {
  const auto code = static_cast<CURLcode>(curlCode);
  // Runs after a broken transfer too, so that the bytes kept for resuming reach the disk. Its own
  // failure counts only if the transfer succeeded; otherwise curl's error decides.
  if (fd_ >= 0 && writeErrno_ == 0 && ::fsync(fd_) != 0 && code == CURLE_OK) writeErrno_ = errno;
  // This and the mismatch check come before curl's code: a body stopped by onBody() arrives as a
  // write error, which the default case below would take for a lost connection.
  if (writeErrno_ != 0) return writeFailure();
  if (rangeMismatch_) return AttemptRestart{};
  const std::string& name = task_.task.filename;
  switch (code) {
    case CURLE_OK: {
      long status = 0;
      lazy_curl::curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
      if (isRedirect(status)) return redirectOutcome(status);
      // With 4200 of 5000 bytes held, the next attempt goes on from 4200.
      if (total_ && bytesHeld() < *total_) return AttemptRetry{download_text::connectionLost(name)};
      return AttemptDone{};
    }
    case CURLE_HTTP_RETURNED_ERROR: {
      long status = 0;
      lazy_curl::curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
      return statusOutcome(status);
    }
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT: return AttemptRetry{download_text::cannotConnect(name)};
    // A certificate problem is final, unlike the connection faults above.
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH: return AttemptFailed{download_text::certificate(name)};
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_TOO_MANY_REDIRECTS: return AttemptFailed{download_text::cannotConnect(name)};
    // Stalls and timeouts land here as well, and are retried.
    default: return AttemptRetry{download_text::connectionLost(name)};
  }
}

}  // namespace platform
