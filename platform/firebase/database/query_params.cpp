/*
 * Writes a query as URL parameters, puts children in the service's order and converts values
 * between their stored and read shapes. Children are compared by value where the query asks for
 * it, and by key otherwise or on a tie. Stream events are normalised before they are kept, and
 * rendered when a snapshot is made of them. The functions share no state; both conversions recurse
 * once per level, so callers must bound the depth.
 */
#include "platform/firebase/database/query_params.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/http/url.h"

namespace platform::firebase {

namespace {

int rank(const DbJson& v) {
  if (v.is_null()) return 0;
  if (v.is_boolean()) return v.get<bool>() ? 2 : 1;
  if (v.is_number()) return 3;
  if (v.is_string()) return 4;
  return 5;
}

// Accepts only the canonical spelling of an integer: "7" and "-3" pass, while "07", "-0" and "7a"
// stay text. Two different keys therefore never yield the same number, and compareDbKeys returns 0
// only for equal keys.
std::optional<long long> asIndex(std::string_view key) {
  long long n = 0;
  auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
  if (key.empty() || ec != std::errc() || end != key.data() + key.size()) return std::nullopt;
  if (key.size() > 1 && (key[0] == '0' || (key[0] == '-' && key[1] == '0'))) return std::nullopt;
  return n;
}

template <class T>
int cmp(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

std::string QuerySpec::queryString() const {
  std::string out;
  auto add = [&out](const char* name, const std::string& value) {
    if (!out.empty()) out += '&';
    out += name;
    out += '=';
    out += percentEncode(value);
  };
  switch (order) {
    case Order::none: break;
    case Order::key: add("orderBy", "\"$key\""); break;
    case Order::value: add("orderBy", "\"$value\""); break;
    case Order::child: add("orderBy", DbJson(child).dump()); break;
  }
  // A null pointer means no bound, while a pointer to JSON null sends "null"; dump keeps the
  // quotes of a text, so "5" and 5 stay distinct.
  if (startAt) add("startAt", startAt->dump());
  if (endAt) add("endAt", endAt->dump());
  if (equalTo) add("equalTo", equalTo->dump());
  if (limitToFirst) add("limitToFirst", std::to_string(*limitToFirst));
  if (limitToLast) add("limitToLast", std::to_string(*limitToLast));
  return out;
}

int compareDbKeys(std::string_view a, std::string_view b) {
  auto ia = asIndex(a), ib = asIndex(b);
  if (ia && ib) return cmp(*ia, *ib);
  if (ia) return -1;
  if (ib) return 1;
  return cmp(a, b);
}

int compareDbValues(const DbJson& a, const DbJson& b) {
  const int ra = rank(a), rb = rank(b);
  if (ra != rb) return cmp(ra, rb);
  // Integers and fractions meet as doubles, so 1 and 1.0 tie.
  if (ra == 3) return cmp(a.get<double>(), b.get<double>());
  if (ra == 4) return cmp(a.get_ref<const std::string&>(), b.get_ref<const std::string&>());
  // Booleans already differ by rank; two objects tie, which leaves their order to the key.
  return 0;
}

template <class J>
void sortChildren(std::vector<std::pair<std::string_view, const J*>>& children, const QuerySpec& spec) {
  const bool byValue = spec.order == QuerySpec::Order::value || spec.order == QuerySpec::Order::child;
  auto byKey = [](const auto& a, const auto& b) { return compareDbKeys(a.first, b.first) < 0; };
  if (!byValue) return std::stable_sort(children.begin(), children.end(), byKey);
  struct Entry {
    std::pair<std::string_view, const J*> child;
    DbJson sortValue;
  };
  std::vector<Entry> entries;
  entries.reserve(children.size());
  for (const auto& child : children) {
    const J* v = child.second;
    if (spec.order == QuerySpec::Order::child) {
      // Walks a path such as "a/b" down from the child; a missing step leaves v null, which ends
      // the walk and sorts the child as JSON null, ahead of other values.
      for (std::size_t start = 0; v && start <= spec.child.size();) {
        std::size_t end = spec.child.find('/', start);
        if (end == std::string::npos) end = spec.child.size();
        const std::string segment = spec.child.substr(start, end - start);
        start = end + 1;
        if (segment.empty()) continue;
        v = v->is_object() && v->contains(segment) ? &(*v)[segment] : nullptr;
      }
    }
    entries.push_back({child, v ? DbJson(*v) : DbJson(nullptr)});
  }
  std::stable_sort(entries.begin(), entries.end(), [&byKey](const Entry& a, const Entry& b) {
    if (int c = compareDbValues(a.sortValue, b.sortValue)) return c < 0;
    return byKey(a.child, b.child);
  });
  for (std::size_t i = 0; i < entries.size(); ++i) children[i] = entries[i].child;
}

// The template's body is visible only here, so another value type needs its own line or fails to
// link.
template void sortChildren(std::vector<std::pair<std::string_view, const nlohmann::json*>>&, const QuerySpec&);
template void sortChildren(std::vector<std::pair<std::string_view, const DbJson*>>&, const QuerySpec&);

DbJson orderedChildren(const DbJson& node, const QuerySpec& spec) {
  if (!node.is_object()) return node;
  std::vector<std::pair<std::string_view, const DbJson*>> children;
  for (auto it = node.begin(); it != node.end(); ++it) children.emplace_back(it.key(), &it.value());
  sortChildren(children, spec);
  // The keys are the node's own, each once: appended, not looked up.
  DbJson out = DbJson::object();
  auto& members = out.get_ref<DbJson::object_t&>();
  members.reserve(children.size());
  for (const auto& [key, value] : children) members.emplace_back(std::string(key), *value);
  return out;
}

DbJson normalizeDb(DbJson value) {
  if (value.is_array()) {
    DbJson map = DbJson::object();
    for (std::size_t i = 0; i < value.size(); ++i) map[std::to_string(i)] = std::move(value[i]);
    value = std::move(map);
  }
  if (!value.is_object()) return value;
  DbJson out = DbJson::object();
  // Children are normalised before their parent is judged, so emptiness climbs: {"a":{"b":null}}
  // loses b, then a, and the whole becomes null.
  for (auto& [key, child] : value.items()) {
    DbJson kept = normalizeDb(std::move(child));
    if (!kept.is_null()) out[key] = std::move(kept);
  }
  if (out.empty()) return nullptr;
  return out;
}

DbJson renderDb(const DbJson& value) {
  if (!value.is_object()) return value;
  std::size_t maxIndex = 0;
  bool allIndexes = !value.empty();
  for (const auto& [key, child] : value.items()) {
    auto index = asIndex(key);
    if (!index || *index < 0 || key.size() > 9) {
      allIndexes = false;
      break;
    }
    maxIndex = std::max<std::size_t>(maxIndex, static_cast<std::size_t>(*index));
  }
  // Keys 0 and 2 give 2 < 4, so an array of three with null in the gap; keys 0 and 5 fail 5 < 4
  // and stay an object. The bound keeps the array within twice the child count.
  if (allIndexes && maxIndex < 2 * value.size()) {
    DbJson list = DbJson::array();
    auto& items = list.get_ref<DbJson::array_t&>();
    items.resize(maxIndex + 1);
    for (const auto& [key, child] : value.items()) items[static_cast<std::size_t>(*asIndex(key))] = renderDb(child);
    return list;
  }
  // The keys are the value's own, each once: appended, not looked up.
  DbJson out = DbJson::object();
  auto& members = out.get_ref<DbJson::object_t&>();
  members.reserve(value.size());
  for (const auto& [key, child] : value.items()) members.emplace_back(key, renderDb(child));
  return out;
}

}  // namespace platform::firebase
