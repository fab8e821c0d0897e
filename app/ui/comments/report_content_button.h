#pragma once

#include "engine/views/stateful_view.h"

namespace app {

// A red warning mark beside a video's title, in review and guest mode only (otherwise nothing):
// the viewer gives a reason, which stays on this device; nothing is sent anywhere.
class ReportContentButton final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
  // Where the reasons are kept, newest last.
  static constexpr const char* storeKey = "REPORTED_CONTENT";
  static constexpr const char* notice = "Thank you. Your reason is kept on this device; nothing has been sent.";
};

}  // namespace app
