/*
 * Turns request parameters into a query and applies it to a tree node. `parseQuery` rejects bad
 * combinations by throwing `std::invalid_argument`, so `Query::apply` can rely on a consistent
 * query. `apply` gives each child a sort value, sorts, drops what lies outside the bounds and then
 * cuts to the limit. Both comparison functions define the order used for sorting and for bounds
 * alike.
 */
#include "devserver/rtdb/query.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace devserver::rtdb {

namespace {

// Orders values by type first: null, false, true, numbers, strings, then objects and arrays. The
// two booleans have ranks of their own, so equal ranks need no further boolean comparison.
int rank(const Value& v) {
  if (v.is_null()) return 0;
  if (v.is_boolean()) return v.get<bool>() ? 2 : 1;
  if (v.is_number()) return 3;
  if (v.is_string()) return 4;
  return 5;
}

// Accepts only the plain spelling of an integer: "7" and "-7" count, while "07", "-0", "+7" and
// "7a" do not. Numbers too large for long long are treated as text. With one spelling per number,
// two different keys never tie.
std::optional<long long> asIndex(const std::string& key) {
  long long n = 0;
  auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
  if (ec != std::errc() || end != key.data() + key.size() || key.empty()) return std::nullopt;
  if (key.size() > 1 && (key[0] == '0' || (key[0] == '-' && key[1] == '0'))) return std::nullopt;
  return n;
}

template <class T>
int cmp(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// An absent parameter and a literal `null` both give null, so `parseQuery` checks for presence
// separately where the difference matters.
Value jsonParam(const std::multimap<std::string, std::string>& params, const char* name) {
  auto it = params.find(name);
  if (it == params.end()) return Value(nullptr);
  auto parsed = Value::parse(it->second, nullptr, false);
  if (parsed.is_discarded()) throw std::invalid_argument(std::string(name) + " must be a valid JSON value");
  return parsed;
}

std::optional<std::size_t> limitParam(const std::multimap<std::string, std::string>& params, const char* name) {
  auto it = params.find(name);
  if (it == params.end()) return std::nullopt;
  std::size_t n = 0;
  auto [end, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), n);
  // Parsing must use up the whole text, so "5x", "-1", "" and 0 are all refused.
  if (ec != std::errc() || end != it->second.data() + it->second.size() || n == 0)
    throw std::invalid_argument(std::string(name) + " must be a positive integer");
  return n;
}

// Borrows key and value from the node being queried, which must outlive the entries. `sortValue`
// is a copy and stays null when ordering by key.
struct Entry {
  const std::string* key;
  const Value* value;
  Value sortValue;
};

}  // namespace

// Integer keys come first in numeric order, then the rest as text: "2", "10", "a".
int compareKeys(const std::string& a, const std::string& b) {
  auto ia = asIndex(a), ib = asIndex(b);
  if (ia && ib) return cmp(*ia, *ib);
  if (ia) return -1;
  if (ib) return 1;
  return cmp(a, b);
}

int compareValues(const Value& a, const Value& b) {
  const int ra = rank(a), rb = rank(b);
  if (ra != rb) return cmp(ra, rb);
  // Compared as doubles, so integers and fractions mix: 2 equals 2.0 and sorts before 2.5.
  if (ra == 3) return cmp(a.get<double>(), b.get<double>());
  if (ra == 4) return cmp(a.get_ref<const std::string&>(), b.get_ref<const std::string&>());
  return 0;  // objects tie; the key decides
}

std::optional<Query> parseQuery(const std::multimap<std::string, std::string>& params) {
  Query query;
  Value orderBy = jsonParam(params, "orderBy");
  const bool filtered = params.count("startAt") || params.count("endAt") || params.count("equalTo") ||
                        params.count("limitToFirst") || params.count("limitToLast");
  if (orderBy.is_null()) {
    if (filtered) throw std::invalid_argument("orderBy must be defined when other query parameters are defined");
    // No query at all: the caller returns the node unfiltered.
    return std::nullopt;
  }
  if (!orderBy.is_string()) throw std::invalid_argument("orderBy must be a string");
  const auto& by = orderBy.get_ref<const std::string&>();
  if (by == "$key") {
    query.order = Query::Order::Key;
  } else if (by == "$value") {
    query.order = Query::Order::Value;
  } else if (by == "$priority") {
    throw std::invalid_argument("orderBy $priority is not supported");
  } else {
    query.order = Query::Order::Child;
    if (!parsePath(by, query.child) || query.child.empty()) throw std::invalid_argument("orderBy must be a valid path");
  }
  // Testing for presence keeps `startAt=null` as a real bound of null instead of no bound.
  if (params.count("startAt")) query.startAt = jsonParam(params, "startAt");
  if (params.count("endAt")) query.endAt = jsonParam(params, "endAt");
  if (params.count("equalTo")) query.equalTo = jsonParam(params, "equalTo");
  query.limitToFirst = limitParam(params, "limitToFirst");
  query.limitToLast = limitParam(params, "limitToLast");
  if (query.limitToFirst && query.limitToLast) throw std::invalid_argument("limitToFirst and limitToLast cannot both be set");
  if (query.equalTo && (query.startAt || query.endAt)) throw std::invalid_argument("equalTo cannot be combined with startAt or endAt");
  // `Query::apply` reads these bounds as strings without a check of its own, so other types have
  // to be refused here.
  if (query.order == Query::Order::Key)
    for (const auto* bound : {&query.startAt, &query.endAt, &query.equalTo})
      if (*bound && !(*bound)->is_string()) throw std::invalid_argument("orderBy $key requires string bounds");
  return query;
}

Value Query::apply(const Value& node) const {
  // A plain value has no children to order or filter and is returned unchanged.
  if (!node.is_object()) return node;
  std::vector<Entry> entries;
  entries.reserve(node.size());
  for (auto it = node.begin(); it != node.end(); ++it) {
    Value sortValue = nullptr;
    if (order == Order::Value) {
      sortValue = it.value();
    } else if (order == Order::Child) {
      // Follows the child path, such as "a/b", down from each entry. Where a step is missing the
      // sort value stays null, which ranks lowest, so such entries sort first and fall to any
      // non-null `startAt`.
      const Value* v = &it.value();
      for (const auto& segment : child) {
        if (!v->is_object() || !v->contains(segment)) {
          v = nullptr;
          break;
        }
        v = &(*v)[segment];
      }
      if (v) sortValue = *v;
    }
    entries.push_back({&it.key(), &it.value(), std::move(sortValue)});
  }
  auto compare = [this](const Entry& a, const std::optional<Value>& bound) {
    // Against a bound: by key for key order, else by the sort value.
    if (order == Order::Key) return compareKeys(*a.key, bound->get<std::string>());
    return compareValues(a.sortValue, *bound);
  };
  std::sort(entries.begin(), entries.end(), [this](const Entry& a, const Entry& b) {
    if (order != Order::Key) {
      int c = compareValues(a.sortValue, b.sortValue);
      if (c != 0) return c < 0;
    }
    // The key breaks ties, so the order is fully determined. `std::sort` is not stable, and
    // without this a limit could choose differently among equal entries.
    return compareKeys(*a.key, *b.key) < 0;
  });
  // Both bounds are inclusive: with startAt 2 and endAt 4, the values 2 and 4 stay.
  std::erase_if(entries, [&](const Entry& e) {
    if (equalTo) return compare(e, equalTo) != 0;
    return (startAt && compare(e, startAt) < 0) || (endAt && compare(e, endAt) > 0);
  });
  // Limits count what the bounds left over. With 5 entries, limitToLast 2 sets `from` to 3 and
  // keeps entries 3 and 4; a limit above the count keeps all.
  std::size_t from = 0, to = entries.size();
  if (limitToFirst && *limitToFirst < entries.size()) to = *limitToFirst;
  if (limitToLast && *limitToLast < entries.size()) from = entries.size() - *limitToLast;
  Value out = Value::object();
  for (std::size_t i = from; i < to; ++i) out[*entries[i].key] = *entries[i].value;
  // An empty result is given as null, not as an empty object.
  if (out.empty()) return nullptr;
  return out;
}

}  // namespace devserver::rtdb
