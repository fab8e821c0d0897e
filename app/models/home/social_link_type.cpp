/*
 * Maps social link types to their names and back through one table, where a name's index is its
 * enum value.
 */
#include "app/models/home/social_link_type.h"

#include <array>

namespace app {

namespace {

const std::array<std::string, 10>& names() {
  // Must keep the enum's order and size: index 4 is "PHONE" because SocialLinkType::phone is 4.
  static const std::array<std::string, 10> all{"FACEBOOK", "INSTAGRAM", "TELEGRAM", "TWITTER",  "PHONE",
                                               "EMAIL",    "WHATSAPP",  "WEB",      "LINKEDIN", "YOUTUBE"};
  return all;
}

}  // namespace

SocialLinkType socialLinkTypeFromName(std::string_view name) {
  const auto& all = names();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i] == name) return static_cast<SocialLinkType>(i);
  return SocialLinkType::web;
}

const std::string& socialLinkTypeName(SocialLinkType type) { return names().at(static_cast<std::size_t>(type)); }

}  // namespace app
