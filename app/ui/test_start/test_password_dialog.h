#pragma once

#include <memory>
#include <string>

#include "engine/views/stateful_view.h"

namespace app {

// "Password": a hidden field with a toggle that shows it, and "Submit". The dialog closes with
// true once the trimmed text equals the deciphered password (exactly, case and all); a wrong
// one says "Invalid Password" and stays; a password that does not decipher leaves it as it is.
class TestPasswordDialog final : public engine::StatefulView {
 public:
  explicit TestPasswordDialog(std::string enciphered) : enciphered(std::move(enciphered)) {}
  std::string enciphered;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
