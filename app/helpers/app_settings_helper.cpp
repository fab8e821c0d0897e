/*
 * Shapes a map of home tiles in separate steps: one strips kinds and fills the folder filters in
 * place, one drops paid tiles in review mode and sorts, and one copies the tiles into a list. The
 * steps do not call each other. The list takes whatever order the map has when it is handed over,
 * so sorting has to come before it.
 */
#include "app/helpers/app_settings_helper.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/config/flavor_config.h"
#include "app/models/tiles/paid_tiles.h"
#include "app/screens/folder_courses/folder_course_lists.h"

namespace app {

namespace {

// These go whatever the config says. The size is written out: a further kind needs a higher number
// to compile, while a number above the count of kinds would add zero-valued entries, each removing
// the kind whose value is zero.
constexpr std::array<TileType, 33> tilesNotOffered{
    TileType::savedQuestions, TileType::counselling,    TileType::workshops,        TileType::audio,
    TileType::allDoubts,      TileType::myDoubts,       TileType::instantDoubts,    TileType::freeClass,
    TileType::tests,          TileType::linkedCourses,  TileType::syllabus,         TileType::feeds,
    TileType::myCourses,      TileType::externalBooks,  TileType::quizSeries,       TileType::store,
    TileType::pedometer,      TileType::paidCourses,    TileType::eBooks,           TileType::quickLinks,
    TileType::shorts,         TileType::myZone,         TileType::blog,             TileType::newBlog,
    TileType::videoTimetable, TileType::timeTablePdf,   TileType::currentAffairs,   TileType::videoShorts,
    TileType::jobAlertAdmitCard, TileType::jobAlertResult, TileType::jobAlertVacancy, TileType::liveTest,
    TileType::testMaker,
};

constexpr std::array<TileType, 4> tilesRemovedLast{
    TileType::categoryWiseFolderCourses, TileType::downloads, TileType::studentProgressReport,
    TileType::recentActivity};

template <class Kinds>
void removeAll(TileMap& tiles, const Kinds& kinds) {
  for (TileType type : kinds) tiles.remove(type);
}

// Can only take a tile away: with `keep` true a kind missing from the map stays missing.
void removeUnless(TileMap& tiles, TileType type, bool keep) {
  if (!keep) tiles.remove(type);
}

}  // namespace

void AppSettingsHelper::handleLocalTileConfiguration(const SecondaryHomeConfig& config, TileMap& tiles) {
  removeAll(tiles, tilesNotOffered);

  removeUnless(tiles, TileType::categorizedCourses, config.showCategorizedCourses);
  removeUnless(tiles, TileType::folderCourses, config.showFolderCourses);
  // An unset optional switch counts as off, so the tile stays only on an explicit true.
  removeUnless(tiles, TileType::marketNews, config.showMarketNews.value_or(false));
  removeUnless(tiles, TileType::stockTracker, config.showStockTracker.value_or(false));
  removeUnless(tiles, TileType::freeTests, config.showFreeTests);

  const struct {
    TileType type;
    const std::string& title;
    const std::string& examId;
  } folderFilters[] = {
      {TileType::folderFilter1, config.folderFilter1Title, config.folderFilter1ExamId},
      {TileType::folderFilter2, config.folderFilter2Title, config.folderFilter2ExamId},
      {TileType::folderFilter3, config.folderFilter3Title, config.folderFilter3ExamId},
      {TileType::folderFilter4, config.folderFilter4Title, config.folderFilter4ExamId},
  };
  // All four are set on each call, even where the title or exam id is empty. One title names both
  // the tile and the screen it opens.
  for (const auto& filter : folderFilters)
    tiles.set(filter.type,
              TileModel::builtIn(filter.title, filter.type, filterFolderCoursesScreen(filter.examId, filter.title)));

  removeAll(tiles, tilesRemovedLast);
}

TileMap AppSettingsHelper::sortAndFilterTiles(TileMap tiles, bool isReviewMode) {
  // Comes before the early return below, so paid tiles are dropped in review mode even when the
  // edition has no sequence.
  if (isReviewMode) removeAll(tiles, paidTiles);
  const std::vector<TileType>& sequence = FlavorConfig::instance().customTileSequence;
  if (sequence.empty()) return tiles;

  // With the sequence {store, tests}, store has place 0 and tests 1, while blog and feeds, not
  // being in it, both get 2. For a kind listed twice the first place counts.
  const auto place = [&](TileType type) {
    return static_cast<std::size_t>(std::find(sequence.begin(), sequence.end(), type) - sequence.begin());
  };
  // Kinds in the sequence come first, by their place in it; the others follow by kind. A kind
  // outside the sequence has the place `sequence.size()`, which sorts after every kind in it.
  tiles.sortByType([&](TileType a, TileType b) {
    const std::size_t placeA = place(a);
    const std::size_t placeB = place(b);
    if (placeA != placeB) return placeA < placeB;
    // Kinds outside the sequence tie on place, so this comparison gives them a fixed order among
    // themselves.
    return tileTypeIndex(a) < tileTypeIndex(b);
  });
  return tiles;
}

std::vector<TileModel> AppSettingsHelper::prepareAdditionalTiles(const TileMap& tiles,
                                                                 const SecondaryHomeConfig& /*config*/,
                                                                 bool /*isReviewMode*/) {
  std::vector<TileModel> list;
  list.reserve(tiles.size());
  for (const auto& entry : tiles) list.push_back(entry.tile);
  return list;
}

}  // namespace app
