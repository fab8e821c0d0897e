#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/models/config/configuration_model.h"
#include "app/models/json_read.h"
#include "app/models/tests/test_title_data.h"
#include "engine/views/stateful_view.h"

namespace app {

struct TestScreenOptions {
  models::TestTitleData testTitleData{};
  std::string subjectId{};  // "" from the test maker
  std::shared_ptr<const ConfigurationModel> configuration{};
  // The generation request of a test-maker attempt.
  std::optional<models::JsonValue> testMakerRequest{};
};

// The page on which a student takes an objective test: the timer bar, the section pills, the
// question pages and the arrows, "Clear Response" and "Save & Next"; the palette is its end
// drawer. Its opener sets the current question back to 1.
class TestScreen final : public engine::StatefulView, public TestScreenOptions {
 public:
  explicit TestScreen(TestScreenOptions options) : TestScreenOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
