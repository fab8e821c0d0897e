/*
 * Reads social links from their JSON maps, writes them back and puts them in display order.
 * fromJson accepts a link without a position; it is sortedByPosition that refuses one, so a link
 * can be read and logged yet still fail when the list is ordered.
 */
#include "app/models/home/social_link_model.h"

#include <algorithm>
#include <cctype>

#include "app/models/json.h"

namespace app {

using models::Json;

SocialLinkModel SocialLinkModel::fromJson(const Json& map) {
  models::requireMap(map, "SocialLinkModel");
  SocialLinkModel link;
  link.pageId = models::requireTextOrNull(map, "page_id");
  link.icon = models::requireTextOrNull(map, "icon");
  link.position = models::requireIntOrNull(map, "position");
  link.url = models::requireTextOrNull(map, "url");
  link.type = socialLinkTypeFromName(models::requireText(map, "type"));
  return link;
}

Json SocialLinkModel::toJson() const {
  return Json{{"page_id", models::orNull(pageId)},
              {"icon", models::orNull(icon)},
              {"position", models::orNull(position)},
              {"url", models::orNull(url)},
              {"type", socialLinkTypeName(type)}};
}

std::string SocialLinkModel::toString() const {
  auto text = [](const std::optional<std::string>& value) { return value.value_or("null"); };
  std::string typeName = socialLinkTypeName(type);
  // The enum's spelling is the lower-case name, so FACEBOOK is logged as SocialLinkType.facebook.
  // The unsigned char parameter matters because std::tolower is undefined for negative values.
  std::transform(typeName.begin(), typeName.end(), typeName.begin(), [](unsigned char c) { return std::tolower(c); });
  return "SocialLinkModel{icon: " + text(icon) + ", type: SocialLinkType." + typeName +
         ", url: " + text(url) + ", pageId: " + text(pageId) +
         ", position: " + (position ? std::to_string(*position) : "null") + "}";
}

std::vector<SocialLinkModel> sortedByPosition(std::vector<SocialLinkModel> links) {
  // This must run before the sort, whose comparison dereferences both positions unchecked. One
  // link without a position fails the whole list.
  for (const auto& link : links)
    if (!link.position) throw models::JsonReadError("social link without \"position\": " + link.toString());
  std::stable_sort(links.begin(), links.end(), [](const auto& a, const auto& b) { return *a.position < *b.position; });
  return links;
}

}  // namespace app
