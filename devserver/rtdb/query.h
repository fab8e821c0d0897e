#pragma once

#include <map>
#include <optional>
#include <string>

#include "devserver/rtdb/tree.h"

namespace devserver::rtdb {

// The REST query parameters: orderBy ("$key", "$value" or a child path, JSON-quoted), startAt,
// endAt, equalTo (JSON values), limitToFirst, limitToLast.
struct Query {
  enum class Order { None, Key, Value, Child };
  Order order = Order::None;
  Path child;
  std::optional<Value> startAt, endAt, equalTo;
  std::optional<std::size_t> limitToFirst, limitToLast;

  bool isDefault() const { return order == Order::None && !limitToFirst && !limitToLast; }
  // The node's children that the query keeps (all of a leaf), as an object.
  Value apply(const Value& node) const;
};

// Reads the query from request parameters; throws std::invalid_argument with the service's
// message when they do not make a query.
std::optional<Query> parseQuery(const std::multimap<std::string, std::string>& params);

// The service's order of values: null, false, true, numbers, texts, objects.
int compareValues(const Value& a, const Value& b);
// The order of keys: integer keys numerically first, then texts.
int compareKeys(const std::string& a, const std::string& b);

}  // namespace devserver::rtdb
