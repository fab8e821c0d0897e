#pragma once

#include <memory>
#include <string>

#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// The channel-membership card above the folder courses of one edition: "Already a YouTube
// Member?" opens the membership service's page outside the app and waits for its result in the
// realtime database; a linked membership offers "Disconnect YouTube". Linking and unlinking
// reload the members' bonus episodes.
class ConnectYouTubeWidget final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The realtime-database key of a student: the Base64 text of the user id's UTF-8 bytes.
std::string ytNodeKey(const std::string& userId);
// The membership service's page for a student: the enciphered user id and the one-time token,
// percent-encoded, so that the Base64 signs reach the service as they were sent.
std::string membershipPageUrl(const std::string& serviceUrl, const std::string& userId, const std::string& oneTimeToken);

// The edition's screen after a successful payment: "Congratulations", then the home after 2 s.
class OstravellePostPaymentCongratulationsScreen final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The screen a successful payment leads to in this edition: the home, or the congratulations.
engine::ViewRef paymentSuccessScreen();

}  // namespace app
