#pragma once

#include "engine/views/stateful_view.h"

namespace app {

// A red warning mark beside a video's title, in review and guest mode only (otherwise nothing):
// the viewer gives a reason, which is neither kept nor sent anywhere, and is told so.
class ReportContentButton final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
  static constexpr const char* notice = "Thank you. Reports are not sent from this app, and your reason has not been kept.";
};

}  // namespace app
