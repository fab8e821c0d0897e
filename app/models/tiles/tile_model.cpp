/*
 * Builds home tiles from document JSON or from a built-in screen, and writes them back as JSON or
 * debug text. Document tiles pass through fromJson, where small readers separate absent values
 * from faulty ones; fromRemote then marks the result and fills missing filter ids from the
 * configuration in memory. That second step depends on the tile kind already being read.
 */
#include "app/models/tiles/tile_model.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <utility>

#include "app/config/flavor_config.h"
#include "app/models/config/configuration_model.h"
#include "app/models/json.h"
#include "app/models/tiles/tile_color.h"

namespace app {

namespace {

using models::Json;

// The value under `key`; a null counts as absent.
const Json* valueOf(const Json& map, std::string_view key) {
  auto it = map.find(key);
  return it == map.end() || it->is_null() ? nullptr : &*it;
}

// Absent and unreadable differ here: a missing or null key gives no colour, while a value of the
// wrong kind gives the fallback grey.
std::optional<Argb> readColor(const Json& map, std::string_view key) {
  const Json* value = valueOf(map, key);
  if (!value) return std::nullopt;
  return tileColorFromJson(*value);
}

// A decimal number, with an optional sign, fraction and exponent, between blanks. Hexadecimal
// forms, "inf", "nan" and numbers beyond double precision are not numbers here.
std::optional<double> decimalNumber(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  // For "  12 " the first and last kept positions are 2 and 3, so the length is 3 - 2 + 1 = 2.
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  // from_chars takes a leading minus only.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    // Once the plus is gone, from_chars would accept the minus of "+-5" and return -5, so a second
    // sign is refused here.
    if (text.starts_with('+') || text.starts_with('-')) return std::nullopt;
  }
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, std::chars_format::general);
  // The whole text must be used up: "12px" stops after 12 and "0x10" after the 0, so both are
  // refused. from_chars does accept "inf" and "nan", which is why the finite check is needed.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
  return number;
}

// None for a missing key, null, the empty text and other kinds; a number; a text that must hold
// a decimal number.
std::optional<double> readNumber(const Json& map, std::string_view key) {
  const Json* value = valueOf(map, key);
  if (!value) return std::nullopt;
  if (value->is_number()) return value->get<double>();
  // Only the truly empty text counts as absent. A text of blanks goes on to the parser, yields no
  // number and throws.
  if (!value->is_string() || value->get_ref<const std::string&>().empty()) return std::nullopt;
  const std::string& text = value->get_ref<const std::string&>();
  if (auto number = decimalNumber(text)) return number;
  throw models::JsonReadError(fmt::format("\"{}\": not a number: \"{}\"", key, text));
}

// What the colour keys alone say about a gradient. The flag is a default that an explicit
// "is_gradient" overrides in fromJson.
struct Gradient {
  std::optional<std::vector<Argb>> colors;
  bool isGradient = false;
};

// The start/end pair wins over the "gradients" list when both of its keys hold a value.
Gradient readGradient(const Json& map) {
  // Half a pair is ignored: with only a start colour the reader goes on to the "gradients" list.
  if (valueOf(map, "gradient_start_color") && valueOf(map, "gradient_end_color")) {
    const std::string start = models::requireText(map, "gradient_start_color");
    const std::string end = models::requireText(map, "gradient_end_color");
    // An empty text in a complete pair means no gradient at all, and the "gradients" list is not
    // consulted.
    if (start.empty() || end.empty()) return {};
    return {std::vector<Argb>{tileColorFromJson(Json(start)), tileColorFromJson(Json(end))}, true};
  }
  const Json* list = valueOf(map, "gradients");
  if (!list) return {};
  if (!list->is_array()) throw models::JsonReadError("\"gradients\": expected a list of whole numbers");
  std::vector<Argb> colors;
  for (const Json& element : *list) {
    // Stricter than the pair: a text such as "#FF0000" is a fault in the list, though the start
    // and end keys take it.
    if (!element.is_number_integer()) throw models::JsonReadError("\"gradients\": expected a list of whole numbers");
    colors.push_back(tileColorFromJson(element));
  }
  // Worked out before the move below empties the vector. An empty list gives a present but empty
  // colour list and no gradient.
  const bool isGradient = !colors.empty();
  return {std::move(colors), isGradient};
}

std::optional<bool> readBoolOrNull(const Json& map, std::string_view key) {
  const Json* value = valueOf(map, key);
  if (!value) return std::nullopt;
  if (!value->is_boolean()) throw models::JsonReadError(fmt::format("\"{}\": expected true or false", key));
  return value->get<bool>();
}

// Fills only ids the document left out, so a tile's own exam or folder id wins, even when it is an
// empty text. Kinds without a row in the table pass through unchanged.
void fillFilterKeys(TileModel& tile, const FilterKeyRemoteConfig& keys) {
  struct Defaults {
    TileType type;
    const ConfigValue& examId;
    const ConfigValue* folderId;
  };
  // The rows refer into the caller's keys and live only for this call. Paid-course filters 5 to 8
  // share the exam keys of 1 to 4, so pc3Filter6 takes the same key as pc3Filter2; their null
  // folder pointer leaves the folder id alone.
  const Defaults table[] = {
      {TileType::folderFilter1, keys.FOLDER_COURSES_FILTER_ONE_KEY, &keys.FOLDER_COURSES_FILTER_FOLDER_ONE_KEY},
      {TileType::folderFilter2, keys.FOLDER_COURSES_FILTER_TWO_KEY, &keys.FOLDER_COURSES_FILTER_FOLDER_TWO_KEY},
      {TileType::folderFilter3, keys.FOLDER_COURSES_FILTER_THREE_KEY, &keys.FOLDER_COURSES_FILTER_FOLDER_THREE_KEY},
      {TileType::folderFilter4, keys.FOLDER_COURSES_FILTER_FOUR_KEY, &keys.FOLDER_COURSES_FILTER_FOLDER_FOUR_KEY},
      {TileType::folderFilter5, keys.FOLDER_COURSES_FILTER_FIVE_KEY, &keys.FOLDER_COURSES_FILTER_FOLDER_FIVE_KEY},
      {TileType::folderFilter6, keys.FOLDER_COURSES_FILTER_SIX_KEY, &keys.FOLDER_COURSES_FILTER_FOLDER_SIX_KEY},
      {TileType::folderFilter7, keys.FOLDER_COURSES_FILTER_SEVEN_KEY, &keys.FOLDER_COURSES_FILTER_FOLDER_SEVEN_KEY},
      {TileType::folderFilter8, keys.FOLDER_COURSES_FILTER_EIGHT_KEY, &keys.FOLDER_COURSES_FILTER_FOLDER_EIGHT_KEY},
      {TileType::pc3Filter1, keys.PAID_COURSES_FILTER_ONE_KEY, nullptr},
      {TileType::pc3Filter5, keys.PAID_COURSES_FILTER_ONE_KEY, nullptr},
      {TileType::pc3Filter2, keys.PAID_COURSES_FILTER_TWO_KEY, nullptr},
      {TileType::pc3Filter6, keys.PAID_COURSES_FILTER_TWO_KEY, nullptr},
      {TileType::pc3Filter3, keys.PAID_COURSES_FILTER_THREE_KEY, nullptr},
      {TileType::pc3Filter7, keys.PAID_COURSES_FILTER_THREE_KEY, nullptr},
      {TileType::pc3Filter4, keys.PAID_COURSES_FILTER_FOUR_KEY, nullptr},
      {TileType::pc3Filter8, keys.PAID_COURSES_FILTER_FOUR_KEY, nullptr},
  };
  for (const auto& row : table) {
    if (row.type != tile.type) continue;
    if (!tile.examId) tile.examId = row.examId;
    if (row.folderId && !tile.folderId) tile.folderId = *row.folderId;
    // Each kind has one row, so nothing further can match.
    return;
  }
}

Json colorOrNull(const std::optional<Argb>& color) { return color ? Json(*color) : Json(nullptr); }

template <class T>
Json orNull(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

template <class T>
std::string describe(const std::optional<T>& value) {
  return value ? fmt::format("{}", *value) : "null";
}

std::string describeColor(const std::optional<Argb>& color) {
  // Padding to eight digits keeps a zero alpha visible: 0x00FF0000 prints as Color(0x00ff0000).
  return color ? fmt::format("Color(0x{:08x})", *color) : "null";
}

}  // namespace

TileModel TileModel::builtIn(std::string title, TileType type, engine::ViewRef screen) {
  TileModel tile;
  tile.title = std::move(title);
  tile.type = type;
  tile.screen = std::move(screen);
  return tile;
}

TileModel TileModel::fromJson(const Json& map) {
  models::requireMap(map, "TileModel");
  TileModel tile;
  const auto typeText = models::requireTextOrNull(map, "type");
  // A missing kind and an unknown name both become mainPrimary, so a new kind in the document does
  // not fail the read.
  tile.type = typeText ? tileTypeFromName(*typeText).value_or(TileType::mainPrimary) : TileType::mainPrimary;
  tile.backgroundColor = readColor(map, "background_color");
  tile.imageColor = readColor(map, "image_color");
  tile.strokeColor = readColor(map, "stroke_color");
  tile.textColor = readColor(map, "text_color");
  Gradient gradient = readGradient(map);
  tile.gradients = std::move(gradient.colors);
  tile.title = models::requireTextOrNull(map, "title").value_or("");
  // An explicit false wins over two valid colours: the colours stay in the tile, but it is not
  // marked as a gradient.
  tile.isGradient = readBoolOrNull(map, "is_gradient").value_or(gradient.isGradient);
  tile.position = models::requireIntOrNull(map, "position");
  // "image" is read only when "icon_path" is missing or null. An empty "icon_path" still wins, and
  // one of the wrong type throws without trying "image".
  tile.iconPath = valueOf(map, "icon_path") ? models::requireTextOrNull(map, "icon_path")
                                         : models::requireTextOrNull(map, "image");
  tile.backgroundRadius = readNumber(map, "background_radius");
  tile.gradientAngle = readNumber(map, "gradient_angle");
  tile.strokeRadius = readNumber(map, "stroke_radius");
  tile.fontSize = readNumber(map, "font_size");
  tile.link = models::requireTextOrNull(map, "link");
  tile.examId = models::requireTextOrNull(map, "exam_id");
  tile.folderId = models::requireTextOrNull(map, "folder_id");
  return tile;
}

TileModel TileModel::fromRemote(const Json& map) {
  TileModel tile = fromJson(map);
  tile.remote = true;
  // Checked before instance() is used, so tiles can also be read before the flavour configuration
  // exists; their ids then stay as the document gave them.
  if (FlavorConfig::exists()) {
    if (const auto& config = FlavorConfig::instance().remoteAppConfig) fillFilterKeys(tile, config->filterKeyRemoteConfig);
  }
  return tile;
}

// The output can be read back by fromJson, since nulls count as absent and colours are accepted as
// numbers. A start/end pair comes back as a "gradients" list and an "image" path as "icon_path".
// "remote" is written but not read by fromJson, so only fromRemote sets it again.
Json TileModel::toJson() const {
  Json map = Json::object();
  map["title"] = title;
  map["type"] = typeName(type);
  map["is_gradient"] = isGradient;
  map["background_color"] = colorOrNull(backgroundColor);
  map["position"] = orNull(position);
  map["gradients"] = gradients ? Json(*gradients) : Json(nullptr);
  map["icon_path"] = orNull(iconPath);
  map["background_radius"] = orNull(backgroundRadius);
  map["gradient_angle"] = orNull(gradientAngle);
  map["image_color"] = colorOrNull(imageColor);
  map["stroke_color"] = colorOrNull(strokeColor);
  map["stroke_radius"] = orNull(strokeRadius);
  map["font_size"] = orNull(fontSize);
  map["text_color"] = colorOrNull(textColor);
  map["link"] = orNull(link);
  map["exam_id"] = orNull(examId);
  map["folder_id"] = orNull(folderId);
  map["remote"] = orNull(remote);
  return map;
}

std::string TileModel::toString() const {
  return fmt::format(
      "TileModel(title: {}, type: {}, remote: {}, position: {}, isGradient: {}, backgroundColor: {}, iconPath: {}, "
      "link: {}, examId: {}, folderId: {})",
      title, typeName(type), describe(remote), describe(position), isGradient, describeColor(backgroundColor),
      describe(iconPath), describe(link), describe(examId), describe(folderId));
}

}  // namespace app
