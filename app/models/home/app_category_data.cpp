/*
 * Reads the app categories reply, writes it back, and offers the texts and the hash other code
 * needs for chosen categories. The reply's fromJson hands its "data" array to requireRecords,
 * which builds each category through AppCategoryData::fromJson; a throw there abandons the whole
 * reply. A new field has to be added to fromJson, toJson and the hash by hand, while operator==
 * picks it up by itself.
 */
#include "app/models/home/app_category_data.h"

#include "app/models/home/record_lists.h"

namespace app {

using models::Json;

AppCategoryData AppCategoryData::fromJson(const Json& map) {
  models::requireMap(map, "AppCategoryData");
  AppCategoryData category;
  category.id = models::requireText(map, "id");
  category.name = models::requireText(map, "name");
  category.image = models::requireText(map, "image");
  category.description = models::requireText(map, "description");
  category.banner = models::requireText(map, "banner");
  category.video = models::requireText(map, "video");
  category.sortingparam = models::requireText(map, "sortingparam");
  category.status = models::requireText(map, "status");
  category.deleted = models::requireText(map, "deleted");
  return category;
}

Json AppCategoryData::toJson() const {
  return Json{{"id", id},         {"name", name},   {"image", image},
              {"description", description}, {"banner", banner}, {"video", video},
              {"sortingparam", sortingparam}, {"status", status}, {"deleted", deleted}};
}

std::string AppCategoryData::toString() const { return "AppCategoryData(id: " + id + " )\n"; }

AppCategoriesResponse AppCategoriesResponse::fromJson(const Json& map) {
  models::requireMap(map, "AppCategoriesResponse");
  AppCategoriesResponse reply;
  reply.message = models::requireText(map, "message");
  reply.status = models::requireInt(map, "status");
  reply.data = home::requireRecords<AppCategoryData>(map, "data");
  return reply;
}

Json AppCategoriesResponse::toJson() const {
  return Json{{"message", message}, {"status", status}, {"data", home::recordsJson(data)}};
}

std::string categoryIdsText(const std::vector<AppCategoryData>& categories) {
  std::string text = "[";
  // The ids go in as they are, without quotes or escaping, and the separator precedes every id but
  // the first: "1" and "4" give "[1, 4]".
  for (std::size_t i = 0; i < categories.size(); ++i) text += (i ? ", " : "") + categories[i].id;
  return text + "]";
}

}  // namespace app

std::size_t std::hash<app::AppCategoryData>::operator()(const app::AppCategoryData& c) const noexcept {
  const std::hash<std::string> h;
  // Covers the same fields that operator== compares, so equal categories hash alike. Exclusive or
  // ignores order: swapping the texts of two fields gives the same hash, and operator== then tells
  // them apart.
  return h(c.id) ^ h(c.name) ^ h(c.image) ^ h(c.description) ^ h(c.banner) ^ h(c.video) ^ h(c.sortingparam) ^
         h(c.status) ^ h(c.deleted);
}
