/*
 * Turns a number, mail address, link or store id into an address, hands it to the desktop and
 * reports failures through the caller's message sink. The address builders do no opening
 * themselves, and the open functions await platform::openOutside and judge its outcome.
 * openSocialLinks merely routes to the other openers.
 */
#include "app/helpers/link_launcher.h"

#include <optional>

#include "app/config/flavor_config.h"
#include "platform/launcher/launcher.h"
#include "platform/review/in_app_review.h"
#include "platform/text/unicode_text.h"
#include "platform/text/uri_text.h"

namespace app::UIHelper {

namespace {

using platform::LaunchOutcome;

// An empty std::function throws when called, so a missing sink is skipped here and the openers
// need no check of their own.
void tell(const MessageSink& showMessage, const std::string& message) {
  if (showMessage) showMessage(message);
}

}  // namespace

std::string callAddress(std::string_view number) { return platform::buildUri("tel", "+91 " + std::string(number)); }

std::string emailAddress(std::string_view mailAddress) {
  const std::string query = platform::encodeUriComponent("subject") + "=" + platform::encodeUriComponent("Add Your Subject");
  return platform::buildUri("mailto", mailAddress, query);
}

std::string whatsappAddress(std::string_view numberOrAddress) {
  if (numberOrAddress.starts_with("http")) return std::string(numberOrAddress);
  std::string number(numberOrAddress);
  // Trimming serves the test alone: " +9198" gets no second prefix but keeps its leading blank in
  // the result.
  if (!platform::trimWhiteSpace(numberOrAddress).starts_with("+91")) number = "+91" + number;
  return "https://wa.me/" + number;
}

std::string storeListingAddress(std::string_view appId) { return platform::storeListingUrl(std::string(appId)); }

// The text and the sink are taken by value so that the coroutine still owns them when it resumes
// after the wait.
engine::Future<void> openLinks(std::string url, MessageSink showMessage) {
  // The edition's extra headers for opened links cannot travel with an address handed to
  // another program; they apply to the in-app web page only.
  const std::string address = platform::normalizeUri(url);
  const LaunchOutcome outcome = co_await platform::openOutside(address);
  // The message shows the link as the caller gave it, not the normalized address.
  if (outcome != LaunchOutcome::opened) tell(showMessage, "Could not open " + url);
}

engine::Future<void> openCall(std::string number, MessageSink showMessage) {
  const LaunchOutcome outcome = co_await platform::openOutside(callAddress(number));
  if (outcome != LaunchOutcome::opened) tell(showMessage, "Could not open call");
}

engine::Future<void> openWhatsapp(std::string numberOrAddress, MessageSink showMessage) {
  const std::string address = platform::normalizeUri(whatsappAddress(numberOrAddress));
  const LaunchOutcome outcome = co_await platform::openOutside(address);
  if (outcome == LaunchOutcome::refused) tell(showMessage, "Could not open " + address);
}

engine::Future<void> openEmail(std::string mailAddress, MessageSink showMessage) {
  const LaunchOutcome outcome = co_await platform::openOutside(emailAddress(mailAddress));
  if (outcome != LaunchOutcome::opened) tell(showMessage, "Could not open email");
}

// What url holds depends on type: a telephone number for phone, a mail address for email, a number
// or link for whatsapp.
engine::Future<void> openSocialLinks(SocialLinkType type, std::string url, MessageSink showMessage) {
  switch (type) {
    case SocialLinkType::phone:
      co_await openCall(std::move(url), std::move(showMessage));
      break;
    case SocialLinkType::email:
      co_await openEmail(std::move(url), std::move(showMessage));
      break;
    case SocialLinkType::whatsapp:
      co_await openWhatsapp(std::move(url), std::move(showMessage));
      break;
    default:
      co_await openLinks(std::move(url), std::move(showMessage));
      break;
  }
}

engine::Future<void> openStoreListing(MessageSink showMessage) {
  const std::string appId = FlavorConfig::instance().appId;
  if (appId.empty()) co_return;
  const std::string address = storeListingAddress(appId);
  // The failure is kept and told after the try block, so an exception thrown by the sink itself is
  // not mistaken for a launcher error.
  std::optional<std::string> failure;
  try {
    if (co_await platform::openOutside(address) != LaunchOutcome::opened) failure = "Could not open " + address;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (failure) tell(showMessage, *failure);
}

}  // namespace app::UIHelper
