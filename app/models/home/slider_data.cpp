/*
 * Reads the home slider reply and writes it back, keeping the back-end's mixed-case key names such
 * as "ImageLink" and "Item_id". The reply's fromJson passes "data" to requireRecords, which builds
 * each banner through SliderData::fromJson.
 */
#include "app/models/home/slider_data.h"

#include "app/models/home/record_lists.h"
#include "app/models/json.h"

namespace app {

using models::Json;

SliderData SliderData::fromJson(const Json& map) {
  models::requireMap(map, "SliderData");
  SliderData banner;
  banner.id = models::requireText(map, "id");
  banner.imageLink = models::requireText(map, "ImageLink");
  // The one lenient key: readAny accepts a value of whatever type and gives a null JsonValue when
  // the key is missing, where the requireText lines would throw. The value is copied out of the
  // map, so the banner can outlive it.
  banner.typeFlag = models::readAny(map, "TypeFlag");
  banner.itemId = models::requireText(map, "Item_id");
  banner.title = models::requireText(map, "title");
  banner.url = models::requireText(map, "url");
  return banner;
}

Json SliderData::toJson() const {
  return Json{{"id", id},       {"ImageLink", imageLink}, {"TypeFlag", typeFlag.json()},
              {"Item_id", itemId}, {"title", title},       {"url", url}};
}

SliderResponse SliderResponse::fromJson(const Json& map) {
  models::requireMap(map, "SliderResponse");
  SliderResponse reply;
  reply.message = models::requireText(map, "message");
  reply.status = models::requireInt(map, "status");
  reply.data = home::requireRecords<SliderData>(map, "data");
  reply.total = models::requireInt(map, "total");
  return reply;
}

Json SliderResponse::toJson() const {
  return Json{{"message", message}, {"status", status}, {"data", home::recordsJson(data)}, {"total", total}};
}

}  // namespace app
