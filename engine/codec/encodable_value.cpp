/*
 * Implements lookup, comparison and debug text for message values and their maps. A map is a list
 * of entries searched one by one, with keys compared by the value equality below, so keys need
 * neither a hash nor an order. Equality and toDebugString recurse through nested maps and lists.
 */
#include "engine/codec/encodable_value.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

EncodableMap::EncodableMap(std::initializer_list<Entry> entries) {
  entries_.reserve(entries.size());
  // Goes through set, so a key repeated in the list leaves one entry with the last value.
  for (const auto& [key, value] : entries) set(key, value);
}

const EncodableValue* EncodableMap::find(const EncodableValue& key) const {
  // From the back, so that of a key sent twice the later entry counts.
  auto found = std::find_if(entries_.rbegin(), entries_.rend(), [&](const Entry& e) { return e.first == key; });
  return found == entries_.rend() ? nullptr : &found->second;
}

const EncodableValue* EncodableMap::find(std::string_view key) const {
  // Keys that are not strings are passed over, and no EncodableValue has to be built for the
  // search.
  auto found = std::find_if(entries_.rbegin(), entries_.rend(), [&](const Entry& e) {
    const auto* text = e.first.asString();
    return text && *text == key;
  });
  return found == entries_.rend() ? nullptr : &found->second;
}

void EncodableMap::set(EncodableValue key, EncodableValue value) {
  auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
  if (found != entries_.end())
    found->second = std::move(value);
  else
    entries_.emplace_back(std::move(key), std::move(value));
}

// Does not look for an existing key, so adding stays cheap but a repeated key is kept as a second
// entry.
void EncodableMap::append(EncodableValue key, EncodableValue value) {
  entries_.emplace_back(std::move(key), std::move(value));
}

bool operator==(const EncodableMap& a, const EncodableMap& b) {
  if (a.size() != b.size()) return false;
  return std::all_of(a.begin(), a.end(), [&](const EncodableMap::Entry& entry) {
    const auto* other = b.find(entry.first);
    return other && *other == entry.second;
  });
}

std::optional<std::int64_t> EncodableValue::asInt() const {
  if (const auto* small = getIf<std::int32_t>()) return *small;
  if (const auto* large = getIf<std::int64_t>()) return *large;
  return std::nullopt;
}

// Null means not a map or no such key; a key that holds a null value still gives a pointer.
const EncodableValue* EncodableValue::find(std::string_view key) const {
  const auto* map = asMap();
  return map ? map->find(key) : nullptr;
}

bool operator==(const EncodableValue& a, const EncodableValue& b) {
  auto left = a.asInt();
  auto right = b.asInt();
  // Integers compare by number, not width: a 32-bit 5 equals a 64-bit 5. If just one side is an
  // integer, the other optional is empty and the result is false.
  if (left || right) return left == right;
  return a.value_ == b.value_;
}

namespace {

template <class T>
std::string joinList(const std::vector<T>& items) {
  std::string text = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) text += ", ";
    if constexpr (std::is_same_v<T, EncodableValue>)
      text += toDebugString(items[i]);
    else
      text += fmt::format("{}", items[i]);
  }
  return text + "]";
}

}  // namespace

std::string toDebugString(const EncodableValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return "null";
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? "true" : "false";
        } else if constexpr (std::is_same_v<T, std::string>) {
          // Strings are not quoted, so the text null and a null value look the same in the output.
          return v;
        } else if constexpr (std::is_same_v<T, EncodableMap>) {
          std::string text = "{";
          bool first = true;
          for (const auto& [key, item] : v) {
            if (!first) text += ", ";
            first = false;
            text += toDebugString(key) + ": " + toDebugString(item);
          }
          return text + "}";
        } else if constexpr (std::is_arithmetic_v<T>) {
          return fmt::format("{}", v);
        } else {
          // Whatever is left must be a vector; another kind of alternative would not compile here.
          return joinList(v);
        }
      },
      value.variant());
}

}  // namespace engine
