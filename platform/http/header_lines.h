#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/http/lazy_curl.h"

namespace platform {

// A request's header lines as libcurl reads them (CURLOPT_HTTPHEADER), kept in one block of text
// and one of list nodes instead of two allocations for each line as curl_slist_append makes.
class HeaderLines {
 public:
  // "Name: value"; "Name;" for an empty value, which "Name:" would remove.
  void add(std::string_view name, std::string_view value);
  // A line as libcurl takes it, such as "Name:" to remove a header libcurl would add.
  void addLine(std::string_view line);

  // Null when there are no lines. Valid until the next add or clear.
  curl_slist* list();
  void clear();

 private:
  std::string text_;  // the lines, each ended by a NUL (none has one of its own)
  std::size_t lines_ = 0;
  std::vector<curl_slist> nodes_;
};

}  // namespace platform
