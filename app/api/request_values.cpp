/*
 * Flattens a JSON map into text entries, one walk serving both the query and the form body, so the
 * two encode values alike.
 */
#include "app/api/request_values.h"

#include "app/models/json.h"

namespace app {

namespace {

std::string wireText(const models::Json& value) {
  // Taken out directly, since dump() would put quotes around the text.
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return {};
  return value.dump();
}

template <class Add>
void forEachEntry(const models::Json& map, Add add) {
  // Anything but a map, null included, gives no entries.
  if (!map.is_object()) return;
  for (auto it = map.begin(); it != map.end(); ++it) {
    // {"id": [1, 2]} gives id=1 and id=2; an empty list leaves its key out, whereas null sends it
    // with empty text.
    if (it->is_array()) {
      for (const auto& element : *it) add(it.key(), wireText(element));
    } else {
      add(it.key(), wireText(*it));
    }
  }
}

}  // namespace

platform::QueryPairs toQueryPairs(const models::Json& map) {
  platform::QueryPairs pairs;
  forEachEntry(map, [&](const std::string& key, std::string value) { pairs.emplace_back(key, std::move(value)); });
  return pairs;
}

platform::MultipartBody toFormBody(const models::Json& map) {
  platform::MultipartBody body;
  forEachEntry(map, [&](const std::string& key, std::string value) { body.fields.push_back({key, std::move(value)}); });
  return body;
}

}  // namespace app
