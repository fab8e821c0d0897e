#pragma once

#include <string>

#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// The whole catalogue (the "Tests" tile shows it through TestSeriesWithTab).
class AllTestSeries final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

class TestSeriesWithTab final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The series the student bought: a tab page of the student's zone.
class MyTestSeries final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

// Free papers; without a title the list shows without a frame.
class PreviousYear final : public engine::StatefulView {
 public:
  explicit PreviousYear(std::string title = "") : title(std::move(title)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  std::string title;
};

class LiveTestSeries final : public engine::StatefulView {
 public:
  explicit LiveTestSeries(std::string title) : title(std::move(title)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  std::string title;
};

}  // namespace app
