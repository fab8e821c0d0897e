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

std::optional<long long> asIndex(const std::string& key) {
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
  if (startAt) add("startAt", startAt->dump());
  if (endAt) add("endAt", endAt->dump());
  if (equalTo) add("equalTo", equalTo->dump());
  if (limitToFirst) add("limitToFirst", std::to_string(*limitToFirst));
  if (limitToLast) add("limitToLast", std::to_string(*limitToLast));
  return out;
}

int compareDbKeys(const std::string& a, const std::string& b) {
  auto ia = asIndex(a), ib = asIndex(b);
  if (ia && ib) return cmp(*ia, *ib);
  if (ia) return -1;
  if (ib) return 1;
  return cmp(a, b);
}

int compareDbValues(const DbJson& a, const DbJson& b) {
  const int ra = rank(a), rb = rank(b);
  if (ra != rb) return cmp(ra, rb);
  if (ra == 3) return cmp(a.get<double>(), b.get<double>());
  if (ra == 4) return cmp(a.get_ref<const std::string&>(), b.get_ref<const std::string&>());
  return 0;
}

DbJson orderedChildren(const DbJson& node, const QuerySpec& spec) {
  if (!node.is_object()) return node;
  struct Entry {
    std::string key;
    const DbJson* value;
    DbJson sortValue;
  };
  std::vector<Entry> entries;
  for (auto it = node.begin(); it != node.end(); ++it) {
    DbJson sortValue = nullptr;
    if (spec.order == QuerySpec::Order::value) sortValue = it.value();
    if (spec.order == QuerySpec::Order::child) {
      const DbJson* v = &it.value();
      for (std::size_t start = 0; v && start <= spec.child.size();) {
        std::size_t end = spec.child.find('/', start);
        if (end == std::string::npos) end = spec.child.size();
        const std::string segment = spec.child.substr(start, end - start);
        start = end + 1;
        if (segment.empty()) continue;
        v = v->is_object() && v->contains(segment) ? &(*v)[segment] : nullptr;
      }
      if (v) sortValue = *v;
    }
    entries.push_back({it.key(), &it.value(), std::move(sortValue)});
  }
  const bool byValue = spec.order == QuerySpec::Order::value || spec.order == QuerySpec::Order::child;
  std::stable_sort(entries.begin(), entries.end(), [byValue](const Entry& a, const Entry& b) {
    if (byValue) {
      if (int c = compareDbValues(a.sortValue, b.sortValue)) return c < 0;
    }
    return compareDbKeys(a.key, b.key) < 0;
  });
  DbJson out = DbJson::object();
  for (auto& e : entries) out[e.key] = *e.value;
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
  if (allIndexes && maxIndex < 2 * value.size()) {
    DbJson list = DbJson::array();
    for (std::size_t i = 0; i <= maxIndex; ++i) {
      auto it = value.find(std::to_string(i));
      list.push_back(it == value.end() ? DbJson(nullptr) : renderDb(*it));
    }
    return list;
  }
  DbJson out = DbJson::object();
  for (const auto& [key, child] : value.items()) out[key] = renderDb(child);
  return out;
}

}  // namespace platform::firebase
