#pragma once

#include <string>

#include "app/models/payments/test_pass_data.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// The exam categories of the test-pass service with a search box; the series of the chosen
// category, or of the search, fill the rest of the screen.
class TestPassScreen final : public engine::StatefulView {
 public:
  TestPassScreen(bool showAppBar, std::string title) : showAppBar(showAppBar), title(std::move(title)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  bool showAppBar;
  std::string title;
};

class TestPassCategoriesCard final : public engine::StatelessView {
 public:
  TestPassCategoriesCard(models::TestPassData category, bool isSelected, std::function<void()> onTap)
      : category(std::move(category)), isSelected(isSelected), onTap(std::move(onTap)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  models::TestPassData category;
  bool isSelected;
  std::function<void()> onTap;
};

// The series of an exam or of a search on the test-pass service. Opening one switches the app
// to the service; leaving the screen switches it back.
class TestPassCategorywiseTests final : public engine::StatefulView {
 public:
  TestPassCategorywiseTests(std::string examId, std::string search) : examId(std::move(examId)), search(std::move(search)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  std::string examId, search;
};

// The tests taken in test-pass mode; the mode is on while it is open.
class TestPassAttempts final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

// Turns test-pass mode on: every request goes to the test-pass service.
void switchToTestPass();

}  // namespace app
