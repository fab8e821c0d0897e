/*
 * Finds keys in JSON maps and converts their values, in two manners. The read functions use the
 * lenient as converters and come back empty when a key is missing or its value does not fit; the
 * require functions accept only the exact JSON type and throw JsonReadError. Both rest on findKey,
 * which remembers per thread where the last hit in a map was, so keys read in the map's own order
 * are found at once. JsonValue keeps a raw value alive after its reader returns, and decodeJson
 * and encodeJson convert between text and values.
 */
#include "app/models/json_read.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "app/models/json.h"
#include "platform/text/json_depth.h"

namespace app::models {

namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

const Json* find(const Json& map, std::string_view key) { return findKey(map, key); }

// Where the last reads of the most recent maps ended. A record's map is met again after each
// nested record it holds, so a few places are kept, the oldest given up first.
struct ReadPlace {
  // Only compared, never dereferenced, since the map may be long gone.
  const Json::object_t* map = nullptr;
  std::size_t next = 0;
};
constexpr std::size_t kReadPlaces = 4;
// One set per thread, so workers can read records at the same time without a lock.
thread_local ReadPlace readPlaces[kReadPlaces];
thread_local std::size_t oldestPlace = 0;

// Slots are replaced in rotation, by when they were taken and not by last use: with four maps
// remembered, a fifth takes slot 0 and the sixth slot 1. Its caller never passes null, so an
// unused slot cannot match.
ReadPlace& placeFor(const Json::object_t* map) {
  for (auto& place : readPlaces)
    if (place.map == map) return place;
  ReadPlace& place = readPlaces[oldestPlace];
  oldestPlace = (oldestPlace + 1) % kReadPlaces;
  place = {map, 0};
  return place;
}

const char* typeName(const Json& value) { return value.type_name(); }

// The message names the key and the type found but not the value, as in "status": expected a whole
// number, got string. Callers rely on it not returning, as they go on to extract the value.
[[noreturn]] void wrongType(std::string_view key, const char* expected, const Json& value) {
  throw JsonReadError("\"" + std::string(key) + "\": expected " + expected + ", got " + typeName(value));
}

// A key that holds null counts as present here; the caller's type check then refuses it with "got
// null".
const Json& required(const Json& map, std::string_view key) {
  if (!map.is_object()) throw JsonReadError("expected a map holding \"" + std::string(key) + "\", got " + typeName(map));
  const Json* value = find(map, key);
  if (!value) throw JsonReadError("\"" + std::string(key) + "\" is missing");
  return *value;
}

}  // namespace

const Json* findKey(const Json& map, std::string_view key) {
  if (!map.is_object()) return nullptr;
  const auto& entries = map.get_ref<const Json::object_t&>();
  const auto first = entries.begin();  // a vector underneath: its [] looks keys up
  const std::size_t count = entries.size();
  if (count == 0) return nullptr;
  ReadPlace& place = placeFor(&entries);
  // The place is only where to look first: every candidate's key is compared, so a map freed and
  // another made at the same address reads correctly too.
  const std::size_t start = place.next < count ? place.next : 0;
  // Visits each entry once, wrapping at the end: with 3 entries and start 2 the order is 2, 0, 1.
  // A missing key therefore costs a full pass and leaves the remembered place as it was.
  for (std::size_t i = 0, at = start; i < count; ++i, at = at + 1 == count ? 0 : at + 1) {
    if (first[at].first == key) {
      // May equal the entry count after a hit on the last entry; the range check on start turns
      // that into 0.
      place.next = at + 1;
      return &first[at].second;
    }
  }
  return nullptr;
}

// Never destroyed: records are read on workers, which can still be reading it while the program
// exits and destroys its statics.
const Json& JsonValue::null() {
  static const auto* null = new Json();
  return *null;
}

// Most carried fields are absent or null: they hold nothing, so making, copying and replacing
// them touches no shared count.
JsonValue::JsonValue() = default;
JsonValue::JsonValue(Json value) {
  if (!value.is_null()) value_ = std::make_shared<const Json>(std::move(value));
}
JsonValue::JsonValue(const std::shared_ptr<const Json>& whole, const Json& part) {
  // Shares ownership of the whole map while pointing at one part of it, so nothing is copied but
  // the entire map stays in memory as long as this value does. `part` must lie inside `*whole`.
  if (!part.is_null()) value_ = std::shared_ptr<const Json>(whole, &part);
}
bool JsonValue::isNull() const { return !value_; }
bool operator==(const JsonValue& a, const JsonValue& b) { return a.json() == b.json(); }

std::optional<std::string> asText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  // Numbers and booleans become their JSON spelling, such as "7" or "true"; null, lists and maps
  // give none.
  if (value.is_number() || value.is_boolean()) return value.dump();
  return std::nullopt;
}

std::optional<std::int64_t> asInt(const Json& value) {
  // Tested first because is_number_integer is also true for unsigned numbers. Without the limit
  // check, 9223372036854775808 would turn negative in the cast.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // The bounds are powers of two, so both compare exactly.
    if (std::trunc(number) != number || number < -0x1p63 || number >= 0x1p63) return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  if (value.is_string()) {
    const auto text = trimmed(value.get_ref<const std::string&>());
    std::int64_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole trimmed text must be one number in range: " 42 " gives 42, but "42a", "4.0", "+5"
    // and blank text give none.
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return number;
  }
  return std::nullopt;
}

std::optional<double> asDouble(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) {
    const auto text = trimmed(value.get_ref<const std::string&>());
    double number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars also accepts "inf" and "nan", which isfinite turns away.
    if (error == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(number))
      return number;
  }
  return std::nullopt;
}

std::optional<bool> asBool(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer()) {
    if (value == 0 || value == 1) return value == 1;
    return std::nullopt;
  }
  if (value.is_string()) {
    // Compared exactly, with no trimming or case folding: "True" and " 1" give none.
    const auto& text = value.get_ref<const std::string&>();
    if (text == "1" || text == "true") return true;
    if (text == "0" || text == "false") return false;
  }
  return std::nullopt;
}

std::optional<std::string> readText(const Json& map, std::string_view key) {
  const Json* value = find(map, key);
  return value ? asText(*value) : std::nullopt;
}

std::optional<std::int64_t> readInt(const Json& map, std::string_view key) {
  const Json* value = find(map, key);
  return value ? asInt(*value) : std::nullopt;
}

std::optional<double> readDouble(const Json& map, std::string_view key) {
  const Json* value = find(map, key);
  return value ? asDouble(*value) : std::nullopt;
}

std::optional<bool> readBool(const Json& map, std::string_view key) {
  const Json* value = find(map, key);
  return value ? asBool(*value) : std::nullopt;
}

std::optional<std::vector<std::string>> readTextList(const Json& map, std::string_view key) {
  const Json* value = find(map, key);
  if (!value || !value->is_array()) return std::nullopt;
  std::vector<std::string> texts;
  texts.reserve(value->size());
  // Elements without a text form are skipped, so ["a", null, 3] gives "a" and "3", and indexes may
  // not match the source list. An empty list gives an empty vector, unlike a missing one.
  for (const auto& element : *value)
    if (auto text = asText(element)) texts.push_back(std::move(*text));
  return texts;
}

const Json* readMap(const Json& map, std::string_view key) {
  const Json* value = find(map, key);
  return value && value->is_object() ? value : nullptr;
}

std::optional<std::vector<const Json*>> readMaps(const Json& map, std::string_view key) {
  const Json* value = find(map, key);
  if (!value || !value->is_array()) return std::nullopt;
  // The pointers lead into `map`, so they hold only while it lives unchanged.
  std::vector<const Json*> maps;
  maps.reserve(value->size());
  for (const auto& element : *value)
    if (element.is_object()) maps.push_back(&element);
  return maps;
}

JsonValue readAny(const Json& map, std::string_view key) {
  const Json* value = find(map, key);
  // Copies the value, so the result does not depend on `map`; readShared avoids that copy by
  // keeping the map alive instead.
  return value ? JsonValue(*value) : JsonValue();
}

JsonValue readShared(const std::shared_ptr<const Json>& map, std::string_view key) {
  const Json* value = find(*map, key);
  return value ? JsonValue(map, *value) : JsonValue();
}

void requireMap(const Json& value, std::string_view recordName) {
  if (!value.is_object())
    throw JsonReadError(std::string(recordName) + ": expected a map, got " + typeName(value));
}

std::string requireText(const Json& map, std::string_view key) {
  const Json& value = required(map, key);
  if (!value.is_string()) wrongType(key, "text", value);
  return value.get<std::string>();
}

std::optional<std::string> requireTextOrNull(const Json& map, std::string_view key) {
  const Json* value = find(map, key);
  // find gives null for a non-map as well, which would pass for an absent key. required is called
  // here just to throw its error.
  if (!map.is_object()) required(map, key);
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_string()) wrongType(key, "text or null", *value);
  return value->get<std::string>();
}

std::int64_t requireInt(const Json& map, std::string_view key) {
  const Json& value = required(map, key);
  // Goes by the JSON type, so 5.0 and "5" are refused, although asInt would read both as 5 or
  // none.
  if (!value.is_number_integer()) wrongType(key, "a whole number", value);
  return value.get<std::int64_t>();
}

std::optional<std::int64_t> requireIntOrNull(const Json& map, std::string_view key) {
  const Json* value = find(map, key);
  if (!map.is_object()) required(map, key);
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_number_integer()) wrongType(key, "a whole number or null", *value);
  return value->get<std::int64_t>();
}

bool requireBool(const Json& map, std::string_view key) {
  const Json& value = required(map, key);
  if (!value.is_boolean()) wrongType(key, "true or false", value);
  return value.get<bool>();
}

const Json& requireObject(const Json& map, std::string_view key) {
  const Json& value = required(map, key);
  if (!value.is_object()) wrongType(key, "a map", value);
  return value;
}

// An empty optional is written as an explicit null, which the OrNull readers take the same way as
// an absent key.
Json orNull(const std::optional<std::string>& value) { return value ? Json(*value) : Json(); }
Json orNull(const std::optional<std::int64_t>& value) { return value ? Json(*value) : Json(); }
Json orNull(const std::optional<bool>& value) { return value ? Json(*value) : Json(); }

std::optional<Json> decodeJson(std::string_view text) {
  // Runs before parsing, so text that fails the nesting check never becomes a value.
  if (!platform::jsonNestsWithin(text)) return std::nullopt;
  // The last argument turns off exceptions: malformed text comes back as a discarded value, which
  // becomes none below.
  auto value = Json::parse(text, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

// Text that is not valid UTF-8 is written with replacement characters rather than failing.
std::string encodeJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace app::models
