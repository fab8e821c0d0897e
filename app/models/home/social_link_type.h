#pragma once

#include <string>
#include <string_view>

namespace app {

// The kinds of social link, in their declared order (read from FACEBOOK … YOUTUBE).
enum class SocialLinkType { facebook, instagram, telegram, twitter, phone, email, whatsapp, web, linkedin, youtube };

// The exact upper-case name; any other text (including "Facebook") reads as `web`.
SocialLinkType socialLinkTypeFromName(std::string_view name);
// "FACEBOOK" … "YOUTUBE", as the document holds them.
const std::string& socialLinkTypeName(SocialLinkType type);

}  // namespace app
