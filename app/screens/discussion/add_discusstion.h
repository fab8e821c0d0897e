#pragma once

#include <string>

#include "engine/views/stateful_view.h"

namespace app {

// The new-doubt form: an exam and a teacher to choose (the last exam and the first teacher to
// begin with), the text and an optional picture. What was typed stays until the doubt bloc
// says the doubt was accepted.
class AddDiscusstion final : public engine::StatefulView {
 public:
  AddDiscusstion(bool myDoubts, std::string courseId) : myDoubts(myDoubts), courseId(std::move(courseId)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  bool myDoubts;
  std::string courseId;
};

}  // namespace app
