#include "platform/firebase/database/stream_payload.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/firebase/database/query_params.h"
#include "platform/http/bounded_recent.h"
#include "platform/text/json_depth.h"

namespace platform::firebase {

namespace {

// Enough for a burst of chat-sized events in flight to a room's listeners. The readings held
// weigh several times their texts, so the caps stay small; a larger text is read for each
// listener alone rather than held.
constexpr std::size_t kRememberedTexts = 1024;
constexpr std::size_t kRememberedBytes = 1u << 20;
constexpr std::size_t kLargestRemembered = 64u << 10;

// Keyed by the text's identity (each entry holds its text, so no other text takes its place);
// a put and a patch of the same text are told apart by the reading's `merge`.
class RecentPayloads {
 public:
  std::shared_ptr<const StreamPayload> find(const EventText& text, bool merge) const {
    const Entry* known = byText_.find(text.identity());
    return !known || known->payload->merge != merge ? nullptr : known->payload;
  }

  void remember(const EventText& text, std::shared_ptr<const StreamPayload> payload) {
    if (!text.identity() || text.str().size() > kLargestRemembered) return;
    byText_.put(text.identity(), Entry{text, std::move(payload)}, text.str().size());
  }

 private:
  struct Entry {
    EventText text;
    std::shared_ptr<const StreamPayload> payload;
  };
  BoundedRecent<const void*, Entry> byText_{kRememberedTexts, kRememberedBytes};
};

PayloadReading read(const std::string& text, bool merge) {
  // The node is kept and compared by walks that recurse once per level: a value (or a path)
  // deeper than any real one is refused before it is read.
  if (!jsonNestsWithin(text)) return PayloadRefused{"an event nests too deep to read"};
  auto parsed = DbJson::parse(text, nullptr, false);
  if (!parsed.is_object()) return PayloadIgnored{};
  auto path = parsed.find("path");
  if (path == parsed.end() || !path->is_string()) return PayloadIgnored{};
  auto payload = std::make_shared<StreamPayload>();
  payload->at = pathSegments(path->get_ref<const std::string&>());
  payload->merge = merge;
  DbJson data;
  if (auto found = parsed.find("data"); found != parsed.end()) data = std::move(*found);
  auto stored = [](DbJson value) { return std::make_shared<const nlohmann::json>(normalizeDb(std::move(value))); };
  if (merge && data.is_object()) {
    for (auto& [key, value] : data.items()) {
      auto at = payload->at;
      for (auto& segment : pathSegments(key)) at.push_back(std::move(segment));
      if (at.size() > kMaxJsonDepth) return PayloadRefused{"an event's path nests too deep to read"};
      payload->locations.push_back({std::move(at), stored(std::move(value))});
    }
  } else {
    if (payload->at.size() > kMaxJsonDepth) return PayloadRefused{"an event's path nests too deep to read"};
    payload->locations.push_back({payload->at, stored(std::move(data))});
    const auto& value = *payload->locations.back().value;
    if (payload->at.size() == 1 && !value.is_null())
      payload->child = DataSnapshot(payload->at.front(), std::make_shared<const DbJson>(renderDb(DbJson(value))));
  }
  return std::shared_ptr<const StreamPayload>(std::move(payload));
}

}  // namespace

std::vector<std::string> pathSegments(const std::string& path) {
  std::vector<std::string> out;
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) out.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

PayloadReading readStreamPayload(const EventText& data, bool merge) {
  thread_local RecentPayloads recent;
  if (auto known = recent.find(data, merge)) return known;
  auto reading = read(data, merge);
  if (auto* payload = std::get_if<std::shared_ptr<const StreamPayload>>(&reading)) recent.remember(data, *payload);
  return reading;
}

}  // namespace platform::firebase
