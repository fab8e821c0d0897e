#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/models/home/social_link_type.h"
#include "engine/core/future.h"

namespace app::UIHelper {

// Shows a short message to the student (the snack bar of the caller's page).
using MessageSink = std::function<void(const std::string& message)>;

// The addresses handed to the desktop.
// "tel:+91%20" and the number: "+91 " is put in front whatever the number holds.
std::string callAddress(std::string_view number);
// "mailto:" the address "?subject=Add%20Your%20Subject".
std::string emailAddress(std::string_view mailAddress);
// A value starting with "http" as it is; otherwise the click-to-chat address of the number,
// with "+91" in front unless the trimmed value starts with it.
std::string whatsappAddress(std::string_view numberOrAddress);
// The app's page in the store, by its store id.
std::string storeListingAddress(std::string_view appId);

// Each opens its address outside the app when the desktop can, else tells the student through
// `showMessage`. Only web, mail and telephone addresses leave the app; others are refused with
// the "Could not open …" message. An address that cannot be parsed fails the returned future
// with platform::FormatError.
engine::Future<void> openLinks(std::string url, MessageSink showMessage);
engine::Future<void> openCall(std::string number, MessageSink showMessage);
// Silent when the desktop cannot open it; a refused address still gets the message.
engine::Future<void> openWhatsapp(std::string numberOrAddress, MessageSink showMessage);
engine::Future<void> openEmail(std::string mailAddress, MessageSink showMessage);
// By kind: phone dials, email mails, whatsapp chats, every other kind opens the address.
engine::Future<void> openSocialLinks(SocialLinkType type, std::string url, MessageSink showMessage);
// The store page of `FlavorConfig.appId`; nothing when no id is set. A failure is told through
// `showMessage` (silent without one): the launcher's own error text, or "Could not open" and
// the address when the desktop has nothing to open it with.
engine::Future<void> openStoreListing(MessageSink showMessage = {});

}  // namespace app::UIHelper
