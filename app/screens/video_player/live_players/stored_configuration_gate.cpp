/*
 * Reads the stored configuration once when the view starts and switches from the loading view to
 * the builder's view when it arrives.
 */
#include "app/screens/video_player/live_players/stored_configuration_gate.h"

#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"

namespace app {

namespace {

class StoredConfigurationGateState final : public engine::State<StoredConfigurationGate> {
 public:
  void initState() override {
    storage::LocalRepo repo;
    // The read can finish after dispose. The callback holds its own reference to the flag and
    // tests it before touching this; a null configuration is dropped too, so build never passes
    // null to the builder.
    auto alive = alive_;
    repo.getConfiguration().then([this, alive](std::shared_ptr<const ConfigurationModel> configuration) {
      if (*alive && configuration) setState([&] { configuration_ = std::move(configuration); });
    });
  }
  void dispose() override { *alive_ = false; }
  engine::ViewRef build(engine::BuildContext&) override {
    if (!configuration_) return std::make_shared<CustomScaffold>(CustomScaffoldOptions{.body = std::make_shared<Loading>()});
    return view().builder(configuration_);
  }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::shared_ptr<const ConfigurationModel> configuration_;
};

}  // namespace

std::unique_ptr<engine::StateBase> StoredConfigurationGate::createState() const {
  return std::make_unique<StoredConfigurationGateState>();
}

}  // namespace app
