/*
 * Turns stored settings text into home tiles in two layers: an inner reader that throws at the
 * first fault, and a public wrapper that turns each std::exception into a log line and an empty
 * list. Blank text is answered before parsing, so it logs nothing.
 */
#include "app/models/tiles/app_settings_tiles.h"

#include <exception>
#include <string>

#include "app/helpers/logging.h"
#include "app/models/json.h"

namespace app {

namespace {

bool isBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

std::vector<TileModel> readTiles(std::string_view documentText) {
  auto document = models::decodeJson(documentText);
  if (!document) throw models::JsonReadError("the app settings are not JSON");
  models::requireMap(*document, "app settings");
  auto it = document->find("tiles");
  // A null list counts as a missing one, while any other non-list value is a fault.
  if (it == document->end() || it->is_null()) return {};
  if (!it->is_array()) throw models::JsonReadError("\"tiles\": expected a list");
  std::vector<TileModel> tiles;
  tiles.reserve(it->size());
  for (const auto& element : *it) tiles.push_back(TileModel::fromRemote(element));
  return tiles;
}

}  // namespace

std::vector<TileModel> tilesFromAppSettings(std::string_view documentText) {
  if (isBlank(documentText)) return {};
  try {
    return readTiles(documentText);
  } catch (const std::exception& error) {
    dLog(std::string("Error parsing app settings tiles: ") + error.what());
    return {};
  }
}

}  // namespace app
