#pragma once

#include <memory>
#include <string>

#include "engine/views/stateful_view.h"

namespace app {

// One test on a page of its own (from a course's or folder's contents), as its test card. It
// fetches the test again whenever the student comes back to it from a page opened above it.
class TestTitleByIdScreen final : public engine::StatefulView {
 public:
  TestTitleByIdScreen(std::string testId, std::string userId, std::string image, bool isPurchased)
      : testId(std::move(testId)), userId(std::move(userId)), image(std::move(image)), isPurchased(isPurchased) {}
  std::string testId;
  std::string userId;
  std::string image;
  bool isPurchased;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
