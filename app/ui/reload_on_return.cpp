#include "app/ui/reload_on_return.h"

#include "engine/views/shown_watch.h"
#include "platform/connectivity/connectivity.h"

using namespace engine;

namespace app {

namespace {

class ReloadOnReturnState final : public State<ReloadOnReturn> {
 public:
  void initState() override {
    shown_ = watchShown(dynamic_cast<Element&>(context()), guarded([this](bool shown) {
      if (shown) reload();
    }));
    online_ = platform::Connectivity::instance().onlineChanges().listen(guarded([this](bool online) {
      if (online) reload();
    }));
  }

  void dispose() override {
    online_.cancel();
    shown_.reset();
  }

  // The screen drew its failure again (a reload that failed once more): the next return reloads.
  void didUpdateView(const ReloadOnReturn&) override { reloaded_ = false; }

  ViewRef build(BuildContext&) override { return view().child; }

 private:
  // Once per drawing of the failure: a return and the connection coming back together reload once.
  void reload() {
    if (reloaded_ || !view().reload) return;
    reloaded_ = true;
    view().reload();
  }

  ShownWatchers::Watch shown_;
  StreamSubscription online_;
  bool reloaded_ = false;
};

}  // namespace

std::unique_ptr<StateBase> ReloadOnReturn::createState() const { return std::make_unique<ReloadOnReturnState>(); }

ViewRef reloadOnReturn(ViewRef error, std::function<void()> reload) {
  if (!reload) return error;
  return std::make_shared<ReloadOnReturn>(ReloadOnReturnOptions{.reload = std::move(reload), .child = std::move(error)});
}

}  // namespace app
