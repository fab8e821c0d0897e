#pragma once

#include <string>

#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// The video answer that the app-wide view-answer bloc holds, with its subject and chapter.
class ViewVideoAnswer final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The answer's player. It counts how long the answer was open on the monotonic clock and, as
// it closes, reports that and the player's position to the service once, without waiting.
class DoubtnutVideoWidget final : public engine::StatefulView {
 public:
  DoubtnutVideoWidget(std::string url, std::string viewId) : url(std::move(url)), viewId(std::move(viewId)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  std::string url;
  std::string viewId;
};

}  // namespace app
