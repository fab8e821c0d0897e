#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

namespace app {

// The heights the maths pages measured, for the whole run, by the hash of their HTML: a page
// rebuilt every second starts at its height instead of collapsing and measuring again. Texts
// of one hash share an entry; nothing is removed.
class HtmlHeightCache {
 public:
  static HtmlHeightCache& instance();
  std::optional<double> getHeight(const std::string& html) const;
  void setHeight(const std::string& html, double height);

 private:
  HtmlHeightCache() = default;
  std::unordered_map<std::size_t, double> heights;
};

}  // namespace app
