#pragma once

#include <optional>
#include <string>

#include "engine/views/stateful_view.h"

namespace app {

struct LiveClassRedirectionOptions {
  std::string liveId;
  bool isFolderWise = false;
  // The class's YouTube flag as text; none for notifications read from the store.
  std::optional<std::string> youtubeFlag{};
  std::string courseId;
  bool fromPushNotification = false;
};

// A blank loading page that hands a notification's live class to the live-class opener, which
// replaces it with the player; when the class cannot be opened the page closes itself. The back
// action is refused while it waits.
class LiveClassRedirectionScreen final : public engine::StatefulView, public LiveClassRedirectionOptions {
 public:
  explicit LiveClassRedirectionScreen(LiveClassRedirectionOptions options) : LiveClassRedirectionOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
