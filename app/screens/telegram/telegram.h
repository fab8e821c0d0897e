#pragma once

#include <string>

#include "app/api/custom_response_model.h"
#include "app/models/content/social_records.h"
#include "engine/core/clock.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// The Telegram groups of a course or test series, as a tab of their page. Loads once when created.
class Telegram final : public engine::StatefulView {
 public:
  Telegram(std::string courseId, std::string itemType) : courseId(std::move(courseId)), itemType(std::move(itemType)) {}
  std::string courseId;
  std::string itemType;  // "1" course, "10" folder-level course, "3" test series
  std::unique_ptr<engine::StateBase> createState() const override;
};

// One group: the Telegram picture and its name; a tap opens its address outside the app.
class TelegramCard final : public engine::StatelessView {
 public:
  explicit TelegramCard(models::TelegramData group) : group(std::move(group)) {}
  models::TelegramData group;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// How long the invite waits before it asks, and between its two tries: the back-end makes the
// link a moment after the payment.
inline constexpr engine::Duration kTelegramLinkWait = std::chrono::seconds(5);

// The invite after a purchase, inside a dialog that a tap outside does not close. It asks for a
// one-time link (again once if there is none yet) and offers it; an already connected student
// goes straight on to the success screen, as does closing the dialog.
class PostPaymentTelegramLinkDialog final : public engine::StatefulView {
 public:
  PostPaymentTelegramLinkDialog(std::string itemId, std::string itemType) : itemId(std::move(itemId)), itemType(std::move(itemType)) {}
  std::string itemId;
  std::string itemType;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The strip above a bought folder course's tabs that offers its invite until the back-end says
// the student is in the group; hidden (taking no space) otherwise. Asks once per creation.
class TelegramLinkReminderWidget final : public engine::StatefulView {
 public:
  TelegramLinkReminderWidget(std::string itemId, std::string itemType) : itemId(std::move(itemId)), itemType(std::move(itemType)) {}
  std::string itemId;
  std::string itemType;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The invite link of a 200 answer, none when `data` has no "invite_link"; a `data` that is no
// object or a link that is no text fails (JsonReadError).
std::optional<std::string> inviteLinkOf(const CustomResponseModel& reply);

}  // namespace app
