/*
 * Derives the paths of the app's images from the lists in the header. Macros expand those lists
 * into one accessor per entry, whose path is a folder plus a file name worked out from the
 * member's own spelling, so renaming a member changes its path. A second group of pictures is
 * reached through enums and carries its file names in the lists. The listing functions expand the
 * same lists and so stay in step with them.
 */
#include "app/helpers/asset_helper.h"

#include <cctype>
#include <map>

#include "app/config/flavor_config.h"

namespace app {

namespace {

// Exceptions to the naming rule, looked up by exact member name. "eBooks" is here because the rule
// would turn it into "e_books.png". The spellings are the file names asked for, odd ones included,
// so a change here has to go with a change of the file.
const std::map<std::string, std::string>& namedOtherwise() {
  static const std::map<std::string, std::string> files = {
      {"drawerPurchases", "drawer_my_purchases.png"},
      {"deleteDownload", "delete.png"},
      {"pauseDownload", "pause.png"},
      {"coursePlanUnCheck", "course_plan_unchek.png"},
      {"coursePlanCheck", "course_plan_chek.png"},
      {"referAndEarn", "refer_earn.png"},
      {"folderPdfIcon", "folder_pdf.png"},
      {"folderIcon", "folder.png"},
      {"folderDocIcon", "folder_doc.png"},
      {"newGif", "new.gif"},
      {"notificationIcon", "notification.png"},
      {"searchIcon", "search.png"},
      {"sliderBanner", "banner.png"},
      {"mainPrimary", "main_primary_tile.png"},
      {"mainSecondary", "main_secondary_tile.png"},
      {"videoShortsIcon", "video_shorts.png"},
      {"eBooks", "eBooks.png"},
      {"marketNewsIcon", "market_news.png"},
      {"stocksTrackerIcon", "stock_tracker.png"},
      {"shortsIcon", "shorts.png"},
      {"blogIcon", "blog.png"},
      {"quickLinksIcon", "quick_links.png"},
      {"featuredVideosIcon", "featured_videos.png"},
      {"freeClassIcon", "free_class.png"},
      {"categoryWiseFolderCourses", "category_wise_courses.png"},
  };
  return files;
}

AssetImage common(const char* member) { return {AssetHelper::commonFolder() + AssetHelper::fileNameFor(member)}; }
AssetImage edition(const char* member) { return {AssetHelper::editionFolder() + AssetHelper::fileNameFor(member)}; }
// Both icons are drawn in the home app bar's icon colour.
AssetIcon editionIcon(const char* member) {
  return {AssetHelper::editionFolder() + AssetHelper::fileNameFor(member), FlavorConfig::instance().homeAppBarIconColor};
}

}  // namespace

std::string AssetHelper::fileNameFor(const std::string& member) {
  if (auto it = namedOtherwise().find(member); it != namedOtherwise().end()) return it->second;
  // "drawerHome" becomes "drawer_home.png", and "pc3FilterOne" becomes "pc3_filter_one.png", as
  // digits pass through unchanged. A name starting with a capital would get a leading underscore.
  std::string file;
  for (char c : member) {
    // The cast matters because these character functions are undefined for negative values, which
    // a plain char can hold.
    if (std::isupper(static_cast<unsigned char>(c))) {
      file += '_';
      file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
      file += c;
    }
  }
  return file + ".png";
}

// Reads the alias anew on each call, unlike the catalogue entries, which keep the folder of their
// first read.
std::string AssetHelper::editionFolder() { return editionFolderOf(FlavorConfig::instance().alias); }

namespace {

const char* fileName(CommonFile file) {
  switch (file) {
// Within the macro `file` stands for the quoted name from the list, not for the function's
// parameter.
#define BF_FILE_CASE(name, file) \
  case CommonFile::name:         \
    return file;
    BF_COMMON_FILES(BF_FILE_CASE)
#undef BF_FILE_CASE
  }
  // Each enumerator has its case from the same list, so only a value cast from outside the enum
  // gets here.
  return "";
}

const char* fileName(EditionFile file) {
  switch (file) {
#define BF_FILE_CASE(name, file) \
  case EditionFile::name:        \
    return file;
    BF_EDITION_FILES(BF_FILE_CASE)
#undef BF_FILE_CASE
  }
  return "";
}

}  // namespace

std::string AssetHelper::pathOf(CommonFile file) { return commonFolder() + fileName(file); }
std::string AssetHelper::pathOf(EditionFile file) { return editionFolder() + fileName(file); }
std::string AssetHelper::pathOf(EditionFile file, const std::string& alias) { return editionFolderOf(alias) + fileName(file); }

// `#name` turns the member into text, so the entry drawerHome defines a function whose path is
// "assets/images/drawer_home.png". The local static is built once, even if threads race for the
// first call, and the reference stays good for the run.
#define BF_COMMON_IMAGE(name)                                 \
  const AssetImage& AssetHelper::name() {                     \
    static const AssetImage entry = common(#name);            \
    return entry;                                             \
  }
#define BF_EDITION_IMAGE(name)                                \
  const AssetImage& AssetHelper::name() {                     \
    static const AssetImage entry = edition(#name);           \
    return entry;                                             \
  }
#define BF_EDITION_ICON(name)                                 \
  const AssetIcon& AssetHelper::name() {                      \
    static const AssetIcon entry = editionIcon(#name);        \
    return entry;                                             \
  }
// Fills the icon parameter for the common list, which has only images. An ICON entry added there
// would be declared by the header but get no definition until this expands to one.
#define BF_NO_ICON(name)

BF_COMMON_ASSETS(BF_COMMON_IMAGE, BF_NO_ICON)
BF_EDITION_ASSETS(BF_EDITION_IMAGE, BF_EDITION_ICON)

std::vector<std::pair<std::string, std::string>> AssetHelper::allEntries() {
  std::vector<std::pair<std::string, std::string>> entries;
// Calling `name()` builds the entry if it was not read before, so listing the catalogue fixes the
// edition's folder in all its entries. The alias has to be set by then.
#define BF_LIST_ENTRY(name) entries.emplace_back(#name, name().path);
  BF_COMMON_ASSETS(BF_LIST_ENTRY, BF_LIST_ENTRY)
  BF_EDITION_ASSETS(BF_LIST_ENTRY, BF_LIST_ENTRY)
#undef BF_LIST_ENTRY
  return entries;
}

std::vector<std::string> AssetHelper::allPaths() {
  std::vector<std::string> paths;
  // The list is a temporary that lives as long as the loop, so its paths can be moved out.
  for (auto& [member, path] : allEntries()) paths.push_back(std::move(path));
#define BF_LIST_COMMON(name, file) paths.push_back(pathOf(CommonFile::name));
#define BF_LIST_EDITION(name, file) paths.push_back(pathOf(EditionFile::name));
  BF_COMMON_FILES(BF_LIST_COMMON)
  BF_EDITION_FILES(BF_LIST_EDITION)
#undef BF_LIST_COMMON
#undef BF_LIST_EDITION
  return paths;
}

}  // namespace app
