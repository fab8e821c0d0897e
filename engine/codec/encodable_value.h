#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class EncodableValue;

using EncodableList = std::vector<EncodableValue>;

// A map that keeps its entries in insertion order, because the wire carries them in the order
// they are iterated. Lookup is linear: the maps that cross a channel are small.
//
// A map read from the wire keeps its entries exactly as sent, so re-encoding gives the same
// bytes. Should a peer send a key twice, lookup sees the later entry, as a hash map on the
// receiving side would.
class EncodableMap {
 public:
  using Entry = std::pair<EncodableValue, EncodableValue>;
  using Entries = std::vector<Entry>;

  EncodableMap() = default;
  EncodableMap(std::initializer_list<Entry> entries);

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  Entries::const_iterator begin() const { return entries_.begin(); }
  Entries::const_iterator end() const { return entries_.end(); }
  const Entries& entries() const { return entries_; }

  const EncodableValue* find(const EncodableValue& key) const;
  const EncodableValue* find(std::string_view key) const;
  const EncodableValue* find(const char* key) const { return find(std::string_view(key)); }
  bool contains(std::string_view key) const { return find(key) != nullptr; }

  // Replaces the value of an existing key in place, or appends a new entry.
  void set(EncodableValue key, EncodableValue value);
  // Appends without looking for the key; for readers that keep the wire's entries as sent.
  void append(EncodableValue key, EncodableValue value);
  void reserve(std::size_t count) { entries_.reserve(count); }

  // Equal when both hold the same keys with equal values, whatever the order.
  friend bool operator==(const EncodableMap& a, const EncodableMap& b);

 private:
  Entries entries_;
};

// One value of the standard message codec. Integers have two widths, as on the wire; they
// compare equal across widths, since the codec picks the narrower one whenever it fits.
class EncodableValue {
 public:
  using Variant = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string,
                               std::vector<std::uint8_t>, std::vector<std::int32_t>,
                               std::vector<std::int64_t>, std::vector<float>, std::vector<double>,
                               EncodableList, EncodableMap>;

  EncodableValue() = default;
  EncodableValue(std::nullptr_t) {}
  // Templates keep pointers and integers from silently turning into bools.
  template <std::same_as<bool> B>
  EncodableValue(B value) : value_(value) {}
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  EncodableValue(I value) : value_(fromInteger(value)) {}
  EncodableValue(double value) : value_(value) {}
  EncodableValue(const char* text) : value_(std::string(text)) {}
  EncodableValue(std::string_view text) : value_(std::string(text)) {}
  EncodableValue(std::string text) : value_(std::move(text)) {}
  EncodableValue(std::vector<std::uint8_t> bytes) : value_(std::move(bytes)) {}
  EncodableValue(std::vector<std::int32_t> list) : value_(std::move(list)) {}
  EncodableValue(std::vector<std::int64_t> list) : value_(std::move(list)) {}
  EncodableValue(std::vector<float> list) : value_(std::move(list)) {}
  EncodableValue(std::vector<double> list) : value_(std::move(list)) {}
  EncodableValue(EncodableList list) : value_(std::move(list)) {}
  EncodableValue(EncodableMap map) : value_(std::move(map)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
  template <class T>
  bool is() const {
    return std::holds_alternative<T>(value_);
  }
  template <class T>
  const T* getIf() const {
    return std::get_if<T>(&value_);
  }
  template <class T>
  T* getIf() {
    return std::get_if<T>(&value_);
  }
  // Throws std::bad_variant_access when the value holds another type.
  template <class T>
  const T& get() const {
    return std::get<T>(value_);
  }

  // An integer of either width.
  std::optional<std::int64_t> asInt() const;
  const std::string* asString() const { return getIf<std::string>(); }
  const EncodableMap* asMap() const { return getIf<EncodableMap>(); }
  const EncodableList* asList() const { return getIf<EncodableList>(); }

  // The value under a text key when this is a map holding it; null pointer otherwise.
  const EncodableValue* find(std::string_view key) const;

  const Variant& variant() const { return value_; }

  friend bool operator==(const EncodableValue& a, const EncodableValue& b);

 private:
  template <class I>
  static Variant fromInteger(I value) {
    if constexpr (std::numeric_limits<I>::digits <= 31) {
      return static_cast<std::int32_t>(value);
    } else {
      if constexpr (!std::numeric_limits<I>::is_signed && std::numeric_limits<I>::digits > 63) {
        if (value > static_cast<I>(std::numeric_limits<std::int64_t>::max()))
          throw std::out_of_range("integer does not fit 64 signed bits");
      }
      return static_cast<std::int64_t>(value);
    }
  }

  Variant value_;
};

// A short readable rendering for logs and error texts: null, true, 12, 2.5, text, [a, b], {k: v}.
std::string toDebugString(const EncodableValue& value);

}  // namespace engine
