#pragma once

// libcurl's calls as the platform's code makes them, with libcurl loaded at the first call rather
// than at start: libcurl and the some thirty libraries it needs (TLS, Kerberos, LDAP, SSH, ...)
// cost a cold start several milliseconds that the first screen does not use. Each has libcurl's
// own name and signature. (curl.h's type-checking macros would take over the qualified calls;
// CURL_DISABLE_TYPECHECK is also set for every file of the libraries that use these.)

#ifndef CURL_DISABLE_TYPECHECK
#define CURL_DISABLE_TYPECHECK
#endif
#include <curl/curl.h>

#include <cstddef>

namespace platform::lazy_curl {

CURLcode curl_global_init(long flags);
CURL* curl_easy_init();
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...);
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...);
CURLcode curl_easy_perform(CURL* curl);
void curl_easy_cleanup(CURL* curl);
void curl_easy_reset(CURL* curl);
const char* curl_easy_strerror(CURLcode code);
curl_slist* curl_slist_append(curl_slist* list, const char* data);
void curl_slist_free_all(curl_slist* list);
void curl_free(void* p);

CURLM* curl_multi_init();
CURLMcode curl_multi_setopt(CURLM* multi, CURLMoption option, ...);
CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl);
CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl);
CURLMcode curl_multi_perform(CURLM* multi, int* running);
CURLMcode curl_multi_socket_action(CURLM* multi, curl_socket_t socket, int eventMask, int* running);
CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd extra[], unsigned int extraCount, int timeoutMs, int* ready);
CURLMcode curl_multi_wakeup(CURLM* multi);
CURLMsg* curl_multi_info_read(CURLM* multi, int* left);
CURLMcode curl_multi_cleanup(CURLM* multi);

curl_mime* curl_mime_init(CURL* curl);
curl_mimepart* curl_mime_addpart(curl_mime* mime);
CURLcode curl_mime_name(curl_mimepart* part, const char* name);
CURLcode curl_mime_data(curl_mimepart* part, const char* data, std::size_t size);
CURLcode curl_mime_filedata(curl_mimepart* part, const char* file);
CURLcode curl_mime_filename(curl_mimepart* part, const char* name);
CURLcode curl_mime_type(curl_mimepart* part, const char* type);
void curl_mime_free(curl_mime* mime);

CURLU* curl_url();
CURLUcode curl_url_set(CURLU* url, CURLUPart part, const char* text, unsigned int flags);
CURLUcode curl_url_get(CURLU* url, CURLUPart part, char** text, unsigned int flags);
void curl_url_cleanup(CURLU* url);

}  // namespace platform::lazy_curl
