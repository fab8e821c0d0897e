#pragma once

#include "engine/views/stateless_view.h"

namespace app {

// The evaluation of the student's attempt as the app-wide attempt bloc holds it: marks, rank,
// dates, remarks, sections, the stored answers and the solution video and PDFs.
class SubjectiveTestResultWidget final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
