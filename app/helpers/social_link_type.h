#pragma once

namespace app {

// The kinds of social link, in their declared order (read from FACEBOOK … YOUTUBE).
enum class SocialLinkType { facebook, instagram, telegram, twitter, phone, email, whatsapp, web, linkedin, youtube };

}  // namespace app
