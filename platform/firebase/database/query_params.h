#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::firebase {

using DbJson = nlohmann::ordered_json;

// The order, range and limit of a query, as the REST interface takes them.
struct QuerySpec {
  enum class Order { none, key, value, child };
  Order order = Order::none;
  std::string child;
  std::shared_ptr<const DbJson> startAt, endAt, equalTo;
  std::optional<std::size_t> limitToFirst, limitToLast;

  bool isDefault() const { return order == Order::none && !limitToFirst && !limitToLast && !startAt && !endAt && !equalTo; }
  // "orderBy=...&startAt=..." (URL-encoded), empty for the default.
  std::string queryString() const;
};

// The service's order of values (null, false, true, numbers, texts, objects) and of keys
// (integer keys numerically first).
int compareDbValues(const DbJson& a, const DbJson& b);
int compareDbKeys(std::string_view a, std::string_view b);

// Children (key and value) put in the order `spec` gives them (key order for none). For
// nlohmann::json and DbJson values.
template <class J>
void sortChildren(std::vector<std::pair<std::string_view, const J*>>& children, const QuerySpec& spec);
// Children ordered as `spec` orders them (key order for none), as a new object.
DbJson orderedChildren(const DbJson& node, const QuerySpec& spec);
// The value as stored: arrays become objects keyed "0", "1", ...; nulls and empty objects go.
DbJson normalizeDb(DbJson value);
// The value as read: objects keyed 0..n (mostly) become arrays.
DbJson renderDb(const DbJson& value);

}  // namespace platform::firebase
