#pragma once

#include <string>

#include "engine/views/stateless_view.h"

namespace app {

// The welcome of the creator editions: the picture over the upper part, "Welcome to", the
// creator's name, "Vlogs" between two dividers and "Get Started" (to the common opening). The
// two editions differ only in the folder their pictures come from.
class CreatorWelcomeScreen : public engine::StatelessView {
 public:
  explicit CreatorWelcomeScreen(std::string imageFolder) : imageFolder(std::move(imageFolder)) {}
  std::string imageFolder;  // "assets/images/flavors/<edition>/"
  engine::ViewRef build(engine::BuildContext& context) const override;
};

class RembroviWelcomeScreen final : public CreatorWelcomeScreen {
 public:
  RembroviWelcomeScreen() : CreatorWelcomeScreen("assets/images/flavors/rembrovi/") {}
};

class SaldremontWelcomeScreen final : public CreatorWelcomeScreen {
 public:
  SaldremontWelcomeScreen() : CreatorWelcomeScreen("assets/images/flavors/saldremont/") {}
};

}  // namespace app
