/*
 * Keeps one process-wide map from a text's hash to its height; a text without an entry gives
 * nullopt, and setting a height again replaces the earlier one.
 */
#include "app/ui/test_html/html_height_cache.h"

#include <functional>

namespace app {

HtmlHeightCache& HtmlHeightCache::instance() {
  static HtmlHeightCache _instance;
  return _instance;
}

std::optional<double> HtmlHeightCache::getHeight(const std::string& html) const {
  auto it = heights.find(std::hash<std::string>{}(html));
  if (it == heights.end()) return std::nullopt;
  return it->second;
}

void HtmlHeightCache::setHeight(const std::string& html, double height) { heights[std::hash<std::string>{}(html)] = height; }

}  // namespace app
