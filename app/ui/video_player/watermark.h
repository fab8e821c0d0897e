#pragma once

#include <optional>
#include <string>

#include "engine/core/timer.h"
#include "engine/views/stateful_view.h"

namespace app {

// The signed-in student's phone number drawn faintly over a video, when the configuration's
// WATER_MARK_FOR_VIDEOS is "1". Goes inside the video's stack.
class Watermark final : public engine::StatefulView {
 public:
  explicit Watermark(bool isFullHeight = false) : isFullHeight(isFullHeight) {}
  bool isFullHeight;
  std::unique_ptr<engine::StateBase> createState() const override;
};

class WatermarkState final : public engine::State<Watermark> {
 public:
  void initState() override;
  engine::ViewRef build(engine::BuildContext& context) override;

 private:
  std::optional<std::string> phone_;  // none: no watermark
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 public:
  void dispose() override { *alive_ = false; }
};

// The text at a random place, moved every 5 s; it starts at the bottom left.
class WatermarkBuilder final : public engine::StatefulView {
 public:
  WatermarkBuilder(std::string text, bool isFullHeight) : text(std::move(text)), isFullHeight(isFullHeight) {}
  std::string text;
  bool isFullHeight;
  std::unique_ptr<engine::StateBase> createState() const override;
};

class WatermarkBuilderState final : public engine::State<WatermarkBuilder> {
 public:
  void initState() override;
  void dispose() override { timer_.cancel(); }
  engine::ViewRef build(engine::BuildContext& context) override;

  double left() const { return left_; }
  double bottom() const { return bottom_; }

 private:
  void _getRandomPosition();
  double left_ = 0;
  double bottom_ = 0;
  engine::Timer timer_;
};

}  // namespace app
