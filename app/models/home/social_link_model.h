#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/home/social_link_type.h"
#include "app/models/json_read.h"

namespace app {

// One link of the institute's social-links document.
struct SocialLinkModel {
  std::optional<std::string> icon;  // an icon address; the app shows its own icon per type
  SocialLinkType type = SocialLinkType::web;
  std::optional<std::string> url;  // address, number or e-mail address
  std::optional<std::string> pageId;
  std::optional<std::int64_t> position;  // the document's order

  // `type` must be text (an unknown name is `web`); `position` a whole number or absent; the
  // other keys text or null. Fails with models::JsonReadError otherwise.
  static SocialLinkModel fromJson(const models::Json& map);
  // "page_id", "icon", "position", "url", "type" (the upper-case name).
  models::Json toJson() const;
  // "SocialLinkModel{icon: …, type: …, url: …, pageId: …, position: …}", for logs.
  std::string toString() const;

  bool operator==(const SocialLinkModel&) const = default;
};

// The links in the document's order, lowest position first (stable for equal positions). A link
// without a position cannot be placed: fails with models::JsonReadError.
std::vector<SocialLinkModel> sortedByPosition(std::vector<SocialLinkModel> links);

}  // namespace app
