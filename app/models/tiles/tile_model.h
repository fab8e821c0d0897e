#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/config/style_values.h"
#include "app/config/tile_type.h"
#include "app/models/json_read.h"
#include "engine/views/view.h"

namespace app {

// One home tile: a tile of the app-settings document, or a built-in tile that carries the screen
// it opens.
struct TileModel {
  std::string title;
  TileType type = TileType::mainPrimary;
  bool isGradient = false;
  std::optional<Argb> backgroundColor;
  std::optional<std::int64_t> position;  // the document's place for the tile; kept and written back
  std::optional<std::vector<Argb>> gradients;
  engine::ViewRef screen;  // built-in tiles only
  std::optional<std::string> iconPath;
  std::optional<double> backgroundRadius;
  std::optional<double> gradientAngle;
  std::optional<Argb> imageColor;
  std::optional<Argb> strokeColor;
  std::optional<double> strokeRadius;
  std::optional<double> fontSize;
  std::optional<Argb> textColor;
  std::optional<std::string> link;      // web-link tiles
  std::optional<std::string> examId;    // filter tiles
  std::optional<std::string> folderId;  // folder-filter tiles
  std::optional<bool> remote;           // true for tiles read from the document

  // A built-in tile: title, kind and screen, no gradient.
  static TileModel builtIn(std::string title, TileType type, engine::ViewRef screen);

  // One tile of the document. Throws models::JsonReadError for a key of the wrong JSON type and
  // for a number key holding text that is not a number; colour keys never fail. `remote` stays
  // unset.
  static TileModel fromJson(const models::Json& map);
  // `fromJson`, marked remote, with the filter tiles' missing exam and folder ids taken from the
  // filter-key section of the remote configuration in memory (none yet: left unset).
  static TileModel fromRemote(const models::Json& map);

  // Every document key, absent values as null, colours as 32-bit ARGB numbers; no screen.
  models::Json toJson() const;
  // "TileModel(title: …, type: …, remote: …, …)", for debug lines.
  std::string toString() const;

  bool operator==(const TileModel&) const = default;
};

}  // namespace app
