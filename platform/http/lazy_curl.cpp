/*
 * Forwards each wrapper to the libcurl function of the same name, which lazy_library finds on that
 * wrapper's first call. The pointer stays in a static local to the wrapper, so later calls skip
 * the lookup, and first calls racing on several threads initialise it once. Fixed parameters pass
 * straight through, while the variadic calls must take their one argument out of the list first,
 * since C++ cannot forward an ellipsis. Ownership and threading rules remain libcurl's own.
 */
#include "platform/http/lazy_curl.h"

#include <cstdarg>

#include "platform/lazy_library/lazy_library.h"

namespace platform::lazy_curl {

namespace {

// libcurl's own function `name`, looked up once.
#define BF_REAL(name) static const auto real = reinterpret_cast<decltype(&::name)>(lazy_library::resolve(BF_CURL_LIBRARY, #name))

// An option's one argument, read by the type its number gives (as libcurl itself reads it) and
// passed on with that type.
template <class Option, class Call>
auto withOptionArgument(Option option, va_list args, Call call) {
  // Option numbers come in bands of 10000 by argument type: long first, then data pointers,
  // functions from 20000, curl_off_t from 30000 and blobs from 40000. CURLMOPT_SOCKETFUNCTION,
  // 20001, thus takes the second branch. Callers must pass a real long for the first band, as
  // reading an int as a long is undefined.
  if (option < CURLOPTTYPE_OBJECTPOINT) return call(va_arg(args, long));
  if (option >= CURLOPTTYPE_FUNCTIONPOINT && option < CURLOPTTYPE_OFF_T) return call(va_arg(args, void (*)()));
  if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB) return call(va_arg(args, curl_off_t));
  return call(va_arg(args, void*));
}

}  // namespace

CURLcode curl_global_init(long flags) {
  BF_REAL(curl_global_init);
  return real(flags);
}

CURL* curl_easy_init() {
  BF_REAL(curl_easy_init);
  return real();
}

CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
  BF_REAL(curl_easy_setopt);
  va_list args;
  va_start(args, option);
  // The generic lambda keeps the argument's type, which matters because the real function is
  // variadic too and reads it back by that type.
  const CURLcode code = withOptionArgument(option, args, [&](auto value) { return real(curl, option, value); });
  va_end(args);
  return code;
}

CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
  BF_REAL(curl_easy_getinfo);
  // Every item is written through a pointer.
  va_list args;
  va_start(args, info);
  void* target = va_arg(args, void*);
  va_end(args);
  return real(curl, info, target);
}

CURLcode curl_easy_perform(CURL* curl) {
  BF_REAL(curl_easy_perform);
  return real(curl);
}

void curl_easy_cleanup(CURL* curl) {
  BF_REAL(curl_easy_cleanup);
  real(curl);
}

void curl_easy_reset(CURL* curl) {
  BF_REAL(curl_easy_reset);
  real(curl);
}

const char* curl_easy_strerror(CURLcode code) {
  BF_REAL(curl_easy_strerror);
  return real(code);
}

curl_slist* curl_slist_append(curl_slist* list, const char* data) {
  BF_REAL(curl_slist_append);
  return real(list, data);
}

void curl_slist_free_all(curl_slist* list) {
  BF_REAL(curl_slist_free_all);
  real(list);
}

void curl_free(void* p) {
  BF_REAL(curl_free);
  real(p);
}

CURLM* curl_multi_init() {
  BF_REAL(curl_multi_init);
  return real();
}

CURLMcode curl_multi_setopt(CURLM* multi, CURLMoption option, ...) {
  BF_REAL(curl_multi_setopt);
  va_list args;
  va_start(args, option);
  const CURLMcode code = withOptionArgument(option, args, [&](auto value) { return real(multi, option, value); });
  va_end(args);
  return code;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl) {
  BF_REAL(curl_multi_add_handle);
  return real(multi, curl);
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl) {
  BF_REAL(curl_multi_remove_handle);
  return real(multi, curl);
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
  BF_REAL(curl_multi_perform);
  return real(multi, running);
}

// SocketMulti::runOnce passes a ready socket with its events, or CURL_SOCKET_TIMEOUT with a mask
// of 0 to run the timers.
CURLMcode curl_multi_socket_action(CURLM* multi, curl_socket_t socket, int eventMask, int* running) {
  BF_REAL(curl_multi_socket_action);
  return real(multi, socket, eventMask, running);
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd extra[], unsigned int extraCount, int timeoutMs, int* ready) {
  BF_REAL(curl_multi_poll);
  return real(multi, extra, extraCount, timeoutMs, ready);
}

CURLMcode curl_multi_wakeup(CURLM* multi) {
  BF_REAL(curl_multi_wakeup);
  return real(multi);
}

// The message belongs to libcurl and is gone once its easy handle is removed, so copy what is
// needed before that.
CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
  BF_REAL(curl_multi_info_read);
  return real(multi, left);
}

// SocketMulti's destructor calls this before closing its epoll descriptor, since connections
// closed here can still reach its socket callback.
CURLMcode curl_multi_cleanup(CURLM* multi) {
  BF_REAL(curl_multi_cleanup);
  return real(multi);
}

curl_mime* curl_mime_init(CURL* curl) {
  BF_REAL(curl_mime_init);
  return real(curl);
}

curl_mimepart* curl_mime_addpart(curl_mime* mime) {
  BF_REAL(curl_mime_addpart);
  return real(mime);
}

CURLcode curl_mime_name(curl_mimepart* part, const char* name) {
  BF_REAL(curl_mime_name);
  return real(part, name);
}

CURLcode curl_mime_data(curl_mimepart* part, const char* data, std::size_t size) {
  BF_REAL(curl_mime_data);
  return real(part, data, size);
}

// This also sets the part's file name from the path, so a different name has to be set with
// curl_mime_filename afterwards.
CURLcode curl_mime_filedata(curl_mimepart* part, const char* file) {
  BF_REAL(curl_mime_filedata);
  return real(part, file);
}

CURLcode curl_mime_filename(curl_mimepart* part, const char* name) {
  BF_REAL(curl_mime_filename);
  return real(part, name);
}

CURLcode curl_mime_type(curl_mimepart* part, const char* type) {
  BF_REAL(curl_mime_type);
  return real(part, type);
}

void curl_mime_free(curl_mime* mime) {
  BF_REAL(curl_mime_free);
  real(mime);
}

CURLU* curl_url() {
  BF_REAL(curl_url);
  return real();
}

CURLUcode curl_url_set(CURLU* url, CURLUPart part, const char* text, unsigned int flags) {
  BF_REAL(curl_url_set);
  return real(url, part, text, flags);
}

// On success the text is libcurl's allocation, to be released with curl_free, as originOf does
// after copying it.
CURLUcode curl_url_get(CURLU* url, CURLUPart part, char** text, unsigned int flags) {
  BF_REAL(curl_url_get);
  return real(url, part, text, flags);
}

void curl_url_cleanup(CURLU* url) {
  BF_REAL(curl_url_cleanup);
  real(url);
}

}  // namespace platform::lazy_curl
