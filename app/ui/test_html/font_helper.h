#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/future.h"

namespace app {

// Web fonts that question texts name: found in the HTML, fetched without the app's headers and
// registered once per run under the family the text uses.
class FontHelper {
 public:
  // Family -> font file address, in the order first found; a family keeps its first address.
  using FontLinks = std::vector<std::pair<std::string, std::string>>;

  // Completes when every family found has been tried.
  engine::Future<void> loadFontsFromHtml(std::string html);
  FontLinks extractFontLinksAndFamilies(const std::string& html) const;
  // Never fails: a failure is logged and the family is tried again at the next run.
  engine::Future<void> loadFont(std::string family, std::string link);

  // The families registered in this run.
  static const std::vector<std::string>& loadedFonts();
};

// The text with its character references (named and numeric) decoded.
std::string decodeHtmlEntities(const std::string& html);

}  // namespace app
