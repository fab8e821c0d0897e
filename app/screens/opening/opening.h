#pragma once

#include "app/screens/login/new_login_opening.h"
#include "engine/views/stateless_view.h"

namespace app {

// The common opening page of a signed-out student: the login entry on white, without app bar or
// drawer. The edition may give a header above the entry field and a view below it.
class Opening final : public engine::StatelessView, public LoginOpeningViews {
 public:
  explicit Opening(LoginOpeningViews views = {}) : LoginOpeningViews(std::move(views)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
