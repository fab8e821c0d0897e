/*
 * Packs header lines into one NUL-separated string and turns them into a linked list only on
 * request, since appending may move the text that the nodes point into.
 */
#include "platform/http/header_lines.h"

namespace platform {

void HeaderLines::add(std::string_view name, std::string_view value) {
  if (text_.empty()) text_.reserve(256);  // a usual request's lines in one go
  text_.append(name).append(value.empty() ? ";" : ": ").append(value).push_back('\0');
  ++lines_;
}

void HeaderLines::addLine(std::string_view line) {
  text_.append(line).push_back('\0');
  ++lines_;
}

curl_slist* HeaderLines::list() {
  nodes_.clear();
  nodes_.reserve(lines_);
  for (std::size_t start = 0; start < text_.size(); start = text_.find('\0', start) + 1)
    nodes_.push_back({text_.data() + start, nullptr});
  // Linked once all nodes are in place, as a growing vector would move them.
  for (std::size_t i = 1; i < nodes_.size(); ++i) nodes_[i - 1].next = &nodes_[i];
  return nodes_.empty() ? nullptr : nodes_.data();
}

void HeaderLines::clear() {
  text_.clear();
  lines_ = 0;
  nodes_.clear();
}

}  // namespace platform
