/*
 * Turns a Transfer into a configured libcurl handle, gathers the reply through callbacks and
 * converts libcurl's result code into a TransferOutcome. prepare runs setup and setupBody, which
 * register the Transfer itself as the callbacks' user pointer, so it has to stay at one address
 * until its handle is released. While libcurl drives the handle, the callbacks store header lines
 * and body bytes and note signs of life for the engine's time-outs. Once it has ended, outcomeOf
 * has to come before settle or finish, because it still reads the handle and the error buffer that
 * those two free.
 */
#include "platform/http/curl_transfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/http/easy_handles.h"
#include "platform/http/header_text.h"
#include "platform/text/json_depth.h"

namespace platform::curl_transfer {

// Runs for each redirect and again on destruction, so the fields are reset to keep a second call
// from closing the file or freeing the form twice. The handle goes first because it still points
// at the form and the header lines.
void Transfer::release() {
  easy_handles::give(easy);
  if (mime) lazy_curl::curl_mime_free(mime);
  if (uploadFile >= 0) ::close(uploadFile);
  uploadFile = -1;
  easy = nullptr;
  headerLines.clear();
  mime = nullptr;
}

void Transfer::redirectTo(HttpRequest next) {
  // The old handle points into the current request (its body bytes are not copied), so it has to
  // go before the request is replaced.
  release();
  request = std::move(next);
  ++redirects;
  // What belongs to one hop starts over, while the redirect count carries on towards the engine's
  // limit. With sends back at 0, the first send of the new hop is not taken for a repeat.
  uploadOffset = 0;
  sends = 0;
  nextProgress = kProgressStep;
  replyBegun = false;
  received = 0;
  response = HttpResponse{};
  headerBlock.clear();
  tooLarge = false;
  errorBuffer[0] = '\0';
  // Restarts the clocks: if the new host has no room, queuedUntil counts the connect time-out from
  // this moment and not from the first hop.
  touch();
}

namespace {

// Each status line starts a new header block (redirects, "100 Continue"); the last one is the
// reply's. The transfer thread only keeps its lines: they are read where the reply is handed back.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  t.touch();
  t.receive(size * count);
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    t.headerBlock.clear();
    t.headerBlock.reserve(512);  // a usual reply's block in one go
  }
  // Trailer lines after a chunked body arrive through this callback too and join the same block.
  t.headerBlock.append(line);
  return size * count;
}

// The header block's status line gives the reason phrase, its other lines the headers.
void readHeaderBlock(std::string_view block, HttpResponse& response) {
  response.headers.clear();
  response.headers.reserve(8);  // a usual reply's headers in one go
  response.statusText.clear();
  for (std::size_t start = 0; start < block.size();) {
    // A last line without a newline ends at the block's end: for a block of 4 characters with no
    // newline, min(npos, 3) + 1 gives 4. The loop condition keeps the block non-empty here, so
    // size() - 1 cannot wrap.
    const std::size_t end = std::min(block.find('\n', start), block.size() - 1) + 1;
    const std::string_view line = block.substr(start, end - start);
    start = end;
    if (line.starts_with("HTTP/")) {
      // In "HTTP/1.1 404 Not Found" the spaces at 8 and 12 enclose the code, and the phrase starts
      // at 13. A line with no second space, as HTTP/2 may give, leaves the phrase empty.
      const auto codeStart = line.find(' ');
      if (codeStart == std::string_view::npos) continue;
      const auto textStart = line.find(' ', codeStart + 1);
      if (textStart != std::string_view::npos) response.statusText = std::string(trimHeaderText(line.substr(textStart + 1)));
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
      // The split is at the first colon, so a value such as a URL keeps its own. Repeated headers
      // stay separate entries in the order they came; the blank line that ends the block has no
      // colon and is skipped.
      response.headers.emplace_back(std::string(trimHeaderText(line.substr(0, colon))), std::string(trimHeaderText(line.substr(colon + 1))));
    }
  }
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  t.touch();
  t.receive(size * count);
  // libcurl hands over decoded bytes a piece at a time: a compressed bomb stops at the cap.
  if (t.response.body.size() + size * count > t.limits.maxBodyBytes) {
    // The error return reaches outcomeOf as CURLE_WRITE_ERROR; this flag is what lets it report a
    // size refusal and not a connection failure. A body of exactly maxBodyBytes still passes.
    t.tooLarge = true;
    return CURL_WRITEFUNC_ERROR;
  }
  t.response.body.append(data, size * count);
  return size * count;
}

// Feeds libcurl from the open file if there is one, else from the raw body. setupBody installs it
// for just these two cases, which the std::get below relies on.
std::size_t onUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  if (t.uploadFile >= 0) {
    for (;;) {
      const ssize_t n = ::read(t.uploadFile, buffer, size * count);
      // A count of 0 at the end of the file tells libcurl that the body is over.
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) return CURL_READFUNC_ABORT;
    }
  }
  const auto& bytes = std::get<RawBody>(t.request.body).bytes;
  // With a body of 100 bytes and room for 64, successive calls give 64, then 36, then 0, which
  // marks the end.
  const std::size_t n = std::min(size * count, bytes.size() - t.uploadOffset);
  std::memcpy(buffer, bytes.data() + t.uploadOffset, n);
  t.uploadOffset += n;
  return n;
}

// Each hundredth of the body, and never less than kProgressStep, once that much has gone; and
// the whole of it.
void reportSent(Transfer& t, curl_off_t uploaded, curl_off_t total) {
  if (!t.upload.onProgress || total <= 0) return;
  const auto sent = static_cast<std::uint64_t>(uploaded), whole = static_cast<std::uint64_t>(total);
  // libcurl reports far more often than callers need; the threshold drops the calls in between.
  if (sent < t.nextProgress) return;
  const std::uint64_t step = std::max(kProgressStep, whole / 100);
  // With a step of 100 and 250 bytes sent, the next report is due at 300, or at 280 if that is the
  // whole. Once the whole has been reported, the maximum value keeps later calls from reporting it
  // again.
  t.nextProgress = sent >= whole ? std::numeric_limits<std::uint64_t>::max() : std::min((sent / step + 1) * step, whole);
  t.upload.onProgress(HttpProgress{.sent = sent, .total = whole});
}

int onProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t uploadTotal, curl_off_t uploaded) {
  auto& t = *static_cast<Transfer*>(user);
  // libcurl also calls this while nothing moves. Touching the transfer on those calls would make a
  // dead one look alive, and neither the quiet rule nor the wait for a reply would run out.
  if (downloaded != t.seenDown || uploaded != t.seenUp) {
    t.seenDown = downloaded;
    t.seenUp = uploaded;
    t.touch();
    reportSent(t, uploaded, uploadTotal);
  }
  return 0;
}

// The connection is up (new or reused) and the request is about to go out. libcurl comes here
// again when it means to send the request a second time (a reused connection closed before any
// reply): a GET may go again, anything else may already have been acted on and may not.
int onConnected(void* user, char*, char*, int, int) {
  auto& t = *static_cast<Transfer*>(user);
  // From here the engine's deadline counts the read time-out, no longer the connect one.
  t.touch();
  // The count is read before it is raised: the first send sees 0 and passes, a second sees 1 and
  // is stopped unless it is a GET. The flag lets outcomeOf tell this abort from others.
  if (t.sends++ > 0 && t.request.method != HttpMethod::Get) {
    t.resendRefused = true;
    return CURL_PREREQFUNC_ABORT;
  }
  return CURL_PREREQFUNC_OK;
}

bool hasHeader(const HttpHeaders& headers, std::string_view name) { return findHeader(headers, name).has_value(); }

// Carries a setup failure up to prepare, which turns it into the transfer's error.
class SetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file goes out as it is read, on the transfer thread (onUpload).
void setupFileBody(Transfer& t, const FileBody& body) {
  CURL* e = t.easy;
  // The descriptor is stored in the transfer at once, so release closes it even when the check
  // below throws.
  t.uploadFile = ::open(body.path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  // Opening a directory for reading succeeds, hence the test for a regular file. The size is taken
  // from the open descriptor, so it belongs to the very file that will be read.
  if (t.uploadFile < 0 || ::fstat(t.uploadFile, &info) != 0 || !S_ISREG(info.st_mode))
    throw SetupError("cannot read the file " + body.path.string());
  const auto size = static_cast<curl_off_t>(info.st_size);
  lazy_curl::curl_easy_setopt(e, CURLOPT_READFUNCTION, onUpload);
  lazy_curl::curl_easy_setopt(e, CURLOPT_READDATA, &t);
  // CURLOPT_UPLOAD makes the request a PUT. The other branch is a POST without POSTFIELDS, for
  // which libcurl fetches the body through the read callback; setupBody sets a different method
  // name afterwards where one is needed.
  if (t.request.method == HttpMethod::Put) {
    lazy_curl::curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
    lazy_curl::curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, size);
  } else {
    lazy_curl::curl_easy_setopt(e, CURLOPT_POST, 1L);
    lazy_curl::curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, size);
  }
  if (!hasHeader(t.request.headers, "Content-Type") && !body.contentType.empty()) t.headerLines.add("Content-Type", body.contentType);
}

void setupBody(Transfer& t) {
  CURL* e = t.easy;
  const bool isPut = t.request.method == HttpMethod::Put;
  if (t.upload.file) {
    setupFileBody(t, *t.upload.file);
  } else std::visit(
      [&](const auto& body) {
        using B = std::decay_t<decltype(body)>;
        if constexpr (std::is_same_v<B, std::monostate>) {
          if (isPut) {
            lazy_curl::curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
            lazy_curl::curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(0));
          } else if (t.request.method != HttpMethod::Get) {
            lazy_curl::curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
            lazy_curl::curl_easy_setopt(e, CURLOPT_POSTFIELDS, "");
            // libcurl would otherwise announce a form body that is not there.
            if (!hasHeader(t.request.headers, "Content-Type")) t.headerLines.addLine("Content-Type:");
          }
        } else if constexpr (std::is_same_v<B, RawBody>) {
          if (isPut) {
            lazy_curl::curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
            lazy_curl::curl_easy_setopt(e, CURLOPT_READFUNCTION, onUpload);
            lazy_curl::curl_easy_setopt(e, CURLOPT_READDATA, &t);
            lazy_curl::curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(body.bytes.size()));
          } else {
            lazy_curl::curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.bytes.size()));
            // libcurl keeps this pointer without copying the bytes, so the request's body must
            // stay unchanged until the handle is released.
            lazy_curl::curl_easy_setopt(e, CURLOPT_POSTFIELDS, body.bytes.data());
          }
          if (!hasHeader(t.request.headers, "Content-Type") && !body.contentType.empty())
            t.headerLines.add("Content-Type", body.contentType);
        } else {
          // Stored in the transfer before it is filled, so that release frees it if a file below
          // cannot be read.
          t.mime = lazy_curl::curl_mime_init(e);
          for (const auto& field : body.fields) {
            curl_mimepart* part = lazy_curl::curl_mime_addpart(t.mime);
            lazy_curl::curl_mime_name(part, field.name.c_str());
            lazy_curl::curl_mime_data(part, field.value.data(), field.value.size());
          }
          for (const auto& file : body.files) {
            curl_mimepart* part = lazy_curl::curl_mime_addpart(t.mime);
            lazy_curl::curl_mime_name(part, file.name.c_str());
            if (lazy_curl::curl_mime_filedata(part, file.path.c_str()) != CURLE_OK)
              throw SetupError("cannot read form file " + file.path.string());
            // curl_mime_filedata has already set the part's file name from the path, so an
            // explicit name has to come after it.
            if (!file.fileName.empty()) lazy_curl::curl_mime_filename(part, file.fileName.c_str());
            lazy_curl::curl_mime_type(part, file.contentType.empty() ? "application/octet-stream" : file.contentType.c_str());
          }
          lazy_curl::curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
        }
      },
      t.request.body);
  // The method comes last because the body options above imply one. POST needs nothing more; a
  // multipart PUT has to be renamed, since a form implies POST. CURLOPT_CUSTOMREQUEST changes just
  // the method's name and leaves the body as set up.
  switch (t.request.method) {
    case HttpMethod::Get: lazy_curl::curl_easy_setopt(e, CURLOPT_HTTPGET, 1L); break;
    case HttpMethod::Post: break;
    case HttpMethod::Put:
      if (std::holds_alternative<MultipartBody>(t.request.body)) lazy_curl::curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
      break;
    case HttpMethod::Patch: lazy_curl::curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PATCH"); break;
    case HttpMethod::Delete: lazy_curl::curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE"); break;
  }
}

void setup(Transfer& t) {
  t.easy = easy_handles::take();
  if (!t.easy) throw SetupError("libcurl could not create a transfer");
  CURL* e = t.easy;
  // collectFinished in the engine reads this pointer back to find the transfer that a finished
  // handle belongs to.
  lazy_curl::curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  lazy_curl::curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
  lazy_curl::curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  lazy_curl::curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Redirects are followed by the engine, which decides what may go along (redirect_rule.h).
  lazy_curl::curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  lazy_curl::curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  lazy_curl::curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  lazy_curl::curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  lazy_curl::curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  lazy_curl::curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.timeouts.connect.count()));
  // Ends a reply early when its announced length is already past the limit; onBody catches those
  // that announce none or grow when decoded.
  lazy_curl::curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limits.maxBodyBytes));
  lazy_curl::curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  lazy_curl::curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
  lazy_curl::curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  lazy_curl::curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
  lazy_curl::curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  // Without this libcurl leaves the progress callback uncalled.
  lazy_curl::curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  lazy_curl::curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
  lazy_curl::curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
  lazy_curl::curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, onConnected);
  lazy_curl::curl_easy_setopt(e, CURLOPT_PREREQDATA, &t);
  // The caller's headers go in before setupBody adds its own, which it does only where the caller
  // gave no Content-Type.
  for (const auto& [name, value] : t.request.headers) t.headerLines.add(name, value);
  setupBody(t);
  // A round trip saved per upload; the servers we talk to never refuse a body. (libcurl asks
  // only before sending a body.)
  if (!std::holds_alternative<std::monostate>(t.request.body)) t.headerLines.addLine("Expect:");
  // Handed over last, when no more lines will be added. libcurl does not copy the list, so
  // headerLines has to outlive its use by the handle.
  lazy_curl::curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerLines.list());
}

HttpErrorKind kindOf(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return HttpErrorKind::Timeout;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return HttpErrorKind::BadAddress;
    default: return HttpErrorKind::Connection;
  }
}

}  // namespace

// A standard exception from setup becomes a BadAddress error, an unreadable upload file included.
// The transfer may then be half prepared; its destructor frees what was made.
std::exception_ptr prepare(Transfer& t) {
  try {
    setup(t);
    return nullptr;
  } catch (const std::exception& e) {
    return std::make_exception_ptr(HttpError(HttpErrorKind::BadAddress, e.what()));
  }
}

std::exception_ptr refused(std::string message, std::optional<HttpResponse> response) {
  return std::make_exception_ptr(HttpError(HttpErrorKind::Refused, std::move(message), std::move(response)));
}

// Moves the body out, so it can be called once per reply. The engine also uses it for a redirect
// it refuses, to attach that reply to the error.
HttpResponse takeResponse(Transfer& t, int status) {
  HttpResponse response = std::move(t.response);
  readHeaderBlock(t.headerBlock, response);
  response.status = status;
  return response;
}

TransferOutcome outcomeOf(Transfer& t, CURLcode code) {
  // The two limits the callbacks enforce are tested first; kindOf would report both as plain
  // connection failures.
  if (code == CURLE_ABORTED_BY_CALLBACK && t.resendRefused)
    return {std::nullopt, std::make_exception_ptr(HttpError(HttpErrorKind::Connection,
                                                            "the connection closed before the server answered; the request was not sent again"))};
  if ((code == CURLE_WRITE_ERROR && t.tooLarge) || code == CURLE_FILESIZE_EXCEEDED)
    return {std::nullopt, refused("the reply is larger than " + std::to_string(t.limits.maxBodyBytes) + " bytes")};
  if (code != CURLE_OK) {
    // The buffer holds libcurl's detailed text when it wrote one; the general text for the code
    // stands in otherwise.
    std::string message = t.errorBuffer[0] ? t.errorBuffer : lazy_curl::curl_easy_strerror(code);
    return {std::nullopt, std::make_exception_ptr(HttpError(kindOf(code), std::move(message)))};
  }
  long status = 0;
  lazy_curl::curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  HttpResponse response = takeResponse(t, static_cast<int>(status));
  // JSON is read whatever the status, so the reply attached to a 4xx or 5xx error has it too.
  if (auto type = response.header("Content-Type"); type && isJsonContentType(*type) && !response.body.empty()) {
    // Depth is checked on the raw text, before a tree is built from it. Too deep a reply is
    // refused even with a 200.
    if (!jsonNestsWithin(response.body))
      return {std::nullopt, refused("the reply's JSON nests deeper than " + std::to_string(kMaxJsonDepth) + " levels", std::move(response))};
    // Malformed JSON does not fail the transfer: json stays unset and the caller still has the
    // body.
    auto parsed = nlohmann::ordered_json::parse(response.body, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_discarded()) response.json = std::make_shared<nlohmann::ordered_json>(std::move(parsed));
  }
  // A 3xx reply that the engine did not treat as a redirect, such as 304, ends as a Status error
  // with the reply attached.
  if (response.status >= 200 && response.status <= 299) return {std::move(response), nullptr};
  std::string message = "HTTP " + std::to_string(response.status);
  if (!response.statusText.empty()) message += " " + response.statusText;
  return {std::nullopt, std::make_exception_ptr(HttpError(HttpErrorKind::Status, std::move(message), std::move(response)))};
}

Answer settle(std::unique_ptr<Transfer> t, TransferOutcome outcome) {
  // The callback is moved out before the transfer is destroyed, so the handle, the upload file and
  // the request are gone by the time the caller hears.
  Answer answer{std::move(t->done), std::move(outcome)};
  t.reset();
  return answer;
}

void finish(std::unique_ptr<Transfer> t, TransferOutcome outcome) { settle(std::move(t), std::move(outcome)).give(); }

}  // namespace platform::curl_transfer
