#pragma once

#include <string>

#include "engine/views/stateful_view.h"

namespace app {

// "Refer and Earn": the student's referral code and credits, fetched afresh each time the page
// opens, with copy, share and WhatsApp.
class ReferAndEarnScreen final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;

  // "Hey! Join this app using my referral code: " and the code.
  static std::string shareText(const std::string& code);
  // The messaging app's address with the whole sentence URI-component encoded.
  static std::string whatsappAddress(const std::string& code);
};

}  // namespace app
