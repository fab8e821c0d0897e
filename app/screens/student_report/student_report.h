#pragma once

#include <string>

#include "engine/views/stateless_view.h"

namespace app {

// The signed-in student's progress report: the web page their sign-in record names.
class StudentReport final : public engine::StatelessView {
 public:
  explicit StudentReport(std::string title) : title(std::move(title)) {}
  std::string title;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
