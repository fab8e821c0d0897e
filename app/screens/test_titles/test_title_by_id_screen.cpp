/*
 * Fetches one test by its id and shows it as a card. Each fetch takes a new round number and sets
 * the phase; load waits for the network and stores its outcome only if its round is still the
 * latest. The body is drawn from the phase and the stored test alone.
 */
#include "app/screens/test_titles/test_title_by_id_screen.h"

#include <nlohmann/json.hpp>

#include "app/api/network_helper.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/helpers/test_series_rules.h"
#include "app/screens/test_titles/on_route_return.h"
#include "app/screens/test_titles/test_title_card.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

class TestTitleByIdScreenState final : public State<TestTitleByIdScreen> {
 public:
  void initState() override { fetch(); }
  void didChangeDependencies() override { returns_.watch(context()); }

  ViewRef build(BuildContext&) override { return CustomScaffold({.body = body()}); }

 private:
  enum class Phase { fetching, failed, loaded };

  void fetch() {
    const int round = ++round_;
    phase_ = Phase::fetching;
    lifetime.run([this, round] { return load(round); }).detach();
  }

  Future<void> load(int round) {
    std::optional<models::TestTitleData> test;
    bool failed = false;
    try {
      models::Json queries{{"start", "-1"}, {"id", view().testId}, {"userid", view().userId}};
      test = co_await NetworkHelper().getTestTitleById(std::move(queries));
    } catch (...) {
      dLog("Error fetching test title: " + errorText(std::current_exception()));
      failed = true;  // "Something went wrong. Please try again."
    }
    // Say round 1 is still waiting when the student returns and round 2 starts: when 1 ends, 1 !=
    // 2 drops its answer or failure, so it cannot overwrite the newer one. The check stands after
    // the try so that both outcomes pass it.
    if (round != round_) co_return;  // a newer fetch has started
    setState([&] {
      _futureTestTitle = std::move(test);
      phase_ = failed ? Phase::failed : Phase::loaded;
    });
  }

  ViewRef body() const {
    if (phase_ == Phase::fetching) return Center({.child = CircularProgressIndicator()});
    if (phase_ == Phase::failed) return Offline();
    // The request succeeded but brought no test, which is kept apart from a failure.
    if (!_futureTestTitle) return Center({.child = Text("No data found.")});
    const auto& test = *_futureTestTitle;
    // The series id comes from the fetched test, since this page is not given one.
    return ListView({std::make_shared<TestTitleCard>(view().image, test, view().isPurchased, "-1", test_series::text(test.testSeriesId))});
  }

  std::optional<models::TestTitleData> _futureTestTitle;
  Phase phase_ = Phase::fetching;
  int round_ = 0;
  // fetch changes the phase, so it needs setState here to bring the spinner back; in initState the
  // first build is still to come.
  OnRouteReturn returns_{guarded([this] { setState([this] { fetch(); }); })};
};

}  // namespace

std::unique_ptr<StateBase> TestTitleByIdScreen::createState() const { return std::make_unique<TestTitleByIdScreenState>(); }

}  // namespace app
