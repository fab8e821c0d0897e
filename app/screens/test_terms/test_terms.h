#pragma once

#include <memory>
#include <string>

#include "app/models/tests/test_title_data.h"
#include "engine/core/future.h"
#include "engine/views/stateful_view.h"

namespace app {

// A test's instructions between its start checks and its attempt: title, duration, maximum
// marks and the instructions page, with "Agree and Continue". A test without instructions goes
// straight on to its attempt.
class TestTerms final : public engine::StatefulView {
 public:
  TestTerms(models::TestTitleData testTitleData, std::string subjectId)
      : testTitleData(std::move(testTitleData)), subjectId(std::move(subjectId)) {}
  models::TestTitleData testTitleData;
  std::string subjectId;
  std::unique_ptr<engine::StateBase> createState() const override;

  // Begins the attempt on question 1, in place of this page; without a stored configuration it
  // says "Uh oh! Please try again." and stays.
  static engine::Future<void> startTest(engine::BuildContext& context, models::TestTitleData test, std::string subjectId);
};

}  // namespace app
