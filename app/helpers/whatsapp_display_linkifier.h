#pragma once

#include "app/helpers/linkifier.h"

namespace app {

// Chat texts show a WhatsApp click-to-chat link as the number alone; a tap still opens the full
// link. Runs after the web-address pass.
class WhatsAppDisplayLinkifier final : public Linkifier {
 public:
  static constexpr const char* clickToChatPrefix = "https://wa.me/";
  LinkifyElements parse(LinkifyElements elements, const LinkifyOptions& options) const override;
};

// The chat texts' passes in their order: e-mail, web address, WhatsApp, telephone number.
const std::vector<const Linkifier*>& chatLinkifiers();

}  // namespace app
