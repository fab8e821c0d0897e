#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace app::models {

// Keeps insertion order, since the records' toJson orders are fixed.
using Json = nlohmann::ordered_json;

// A record that insists on a key's presence or type found it missing or of another type.
class JsonReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A JSON value of any kind, kept as it arrived: the fields a record carries without reading.
// Copies share the value.
class JsonValue {
 public:
  JsonValue();  // null
  explicit JsonValue(Json value);
  // A part of a value that is already shared: nothing is copied, and the whole lives as long as
  // the part does.
  JsonValue(const std::shared_ptr<const Json>& whole, const Json& part);
  const Json& json() const { return value_ ? *value_ : null(); }
  bool isNull() const;
  friend bool operator==(const JsonValue& a, const JsonValue& b);

 private:
  static const Json& null();

  std::shared_ptr<const Json> value_;  // none for null
};

// ---- Tolerant reads: the back-end sends numbers as text and text as numbers, so each reader
// takes the forms that mean its kind. A missing key, null, a value that is not a map, or a value
// of an unusable kind gives no value, never an error.

// Text as is; a number in its decimal form ("12", "2.5"); true/false as "true"/"false".
std::optional<std::string> asText(const Json& value);
// A whole number, a real with no fraction, or a text holding a whole number ("12", " 12 ").
std::optional<std::int64_t> asInt(const Json& value);
// Any number, or a text holding one.
std::optional<double> asDouble(const Json& value);
// true/false, the numbers 1/0 and the texts "1"/"0"/"true"/"false", as switches travel.
std::optional<bool> asBool(const Json& value);

// The value under `key`, or nullptr (also when `map` is not a map). Records read their keys in
// about the order the server writes them, so the search starts after the key found last in the
// same map: reading a record field by field costs a comparison or two per key, not a scan of the
// map. Every reader below finds its key with this.
const Json* findKey(const Json& map, std::string_view key);

std::optional<std::string> readText(const Json& map, std::string_view key);
std::optional<std::int64_t> readInt(const Json& map, std::string_view key);
std::optional<double> readDouble(const Json& map, std::string_view key);
std::optional<bool> readBool(const Json& map, std::string_view key);
// An array's elements that read as text, in order; other elements are left out.
std::optional<std::vector<std::string>> readTextList(const Json& map, std::string_view key);
// The map under `key`, or nullptr.
const Json* readMap(const Json& map, std::string_view key);
// The elements of an array that are maps, in order (others are left out).
std::optional<std::vector<const Json*>> readMaps(const Json& map, std::string_view key);
// Whatever is under `key` (null when missing).
JsonValue readAny(const Json& map, std::string_view key);
// The same, sharing the value inside `map` instead of copying it.
JsonValue readShared(const std::shared_ptr<const Json>& map, std::string_view key);

// A list of records: each map element built with `fromJson` (a function of const Json&).
template <class FromJson>
auto readList(const Json& map, std::string_view key, FromJson fromJson)
    -> std::optional<std::vector<std::decay_t<std::invoke_result_t<FromJson&, const Json&>>>> {
  auto maps = readMaps(map, key);
  if (!maps) return std::nullopt;
  std::vector<std::decay_t<std::invoke_result_t<FromJson&, const Json&>>> records;
  records.reserve(maps->size());
  for (const Json* element : *maps) records.push_back(fromJson(*element));
  return records;
}

// ---- Strict reads, for the records whose Parts make keys required. Each throws JsonReadError
// naming the key when it is missing (the "OrNull" forms accept missing and null) or of another
// JSON type; nothing is converted.

void requireMap(const Json& value, std::string_view recordName);
std::string requireText(const Json& map, std::string_view key);
std::optional<std::string> requireTextOrNull(const Json& map, std::string_view key);
std::int64_t requireInt(const Json& map, std::string_view key);
std::optional<std::int64_t> requireIntOrNull(const Json& map, std::string_view key);
bool requireBool(const Json& map, std::string_view key);
const Json& requireObject(const Json& map, std::string_view key);

// ---- Writing: an absent optional is written as null.

Json orNull(const std::optional<std::string>& value);
Json orNull(const std::optional<std::int64_t>& value);
Json orNull(const std::optional<bool>& value);

// ---- Text form.

// Decodes JSON text; malformed text, or text nested deeper than platform::kMaxJsonDepth,
// gives no value.
std::optional<Json> decodeJson(std::string_view text);
std::string encodeJson(const Json& value);

}  // namespace app::models
