#pragma once

#include <string>

#include "engine/views/stateless_view.h"

namespace app {

// Asks for a picture of the student's Aadhaar card, uploads it and records its address in the
// profile, then opens `nextScreen` in its place.
class AadhaarVerification final : public engine::StatelessView {
 public:
  AadhaarVerification(std::string title, engine::ViewRef nextScreen)
      : title(std::move(title)), nextScreen(std::move(nextScreen)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;

  std::string title;
  engine::ViewRef nextScreen;
};

}  // namespace app
