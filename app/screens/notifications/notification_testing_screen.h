#pragma once

#include "engine/views/stateless_view.h"
#include "engine/widgets/text_field.h"

namespace app {

// Subscribes this installation to a typed topic, for trying push messages out.
class NotificationTestingScreen final : public engine::StatelessView {
 public:
  explicit NotificationTestingScreen(engine::TextEditingController& controller) : controller(controller) {}
  engine::TextEditingController& controller;  // the opener's

  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
