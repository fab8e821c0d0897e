#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace devserver::rtdb {

// A location in the tree as its segments ("a/b" and "/a/b/" are both {"a", "b"}).
using Path = std::vector<std::string>;

// The segments of `text`, or nothing when a segment holds a character the database forbids
// in keys (".", "#", "$", "[", "]" or a control character).
bool parsePath(std::string_view text, Path& out);
std::string joinPath(const Path& path);  // "/a/b", "/" for the root

bool isPrefix(const Path& prefix, const Path& path);
Path relative(const Path& base, const Path& path);  // `base` must be a prefix of `path`
Path concat(Path base, const Path& tail);

}  // namespace devserver::rtdb
