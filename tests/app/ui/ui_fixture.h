#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/nav/application.h"
#include "engine/testing/view_tester.h"
#include "engine/views/global_key.h"
#include "engine/widgets/widgets.h"
#include "tests/app/config/test_edition.h"

namespace app::testing {

// The app's frame around one page, on the fake clock, with this edition's configuration.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override { freshBrightfenConfig(); }
  void TearDown() override { FlavorConfig::resetForTesting(); }

  // Shows `page` as the body of the home route; a later call replaces it.
  void show(engine::ViewRef page) {
    const bool first = !page_.value();
    page_.setValue(std::move(page));
    if (first) {
      tester.pumpView(engine::Application(
          {.navigatorKey = navigatorKey,
           .home = engine::Scaffold({.body = engine::ValueListenableBuilder<engine::ViewRef>(
                                         page_, [](engine::BuildContext&, const engine::ViewRef& shown) { return shown; })})}));
    } else {
      tester.pump();
    }
  }
  engine::NavigatorState& nav() { return *navigatorKey.currentState(); }
  std::size_t routeCount() { return nav().routes().size(); }
  engine::BuildContext& contextOf(const engine::Finder& finder) { return tester.element(finder); }

  // Keeps whether (and with what) a future finished.
  template <class T>
  static std::shared_ptr<std::optional<T>> capture(engine::Future<T> future) {
    auto seen = std::make_shared<std::optional<T>>();
    future.then([seen](T value) { *seen = std::move(value); });
    return seen;
  }
  static std::shared_ptr<bool> capture(engine::Future<void> future) {
    auto done = std::make_shared<bool>(false);
    future.then([done] { *done = true; });
    return done;
  }

  engine::ViewTester tester;
  engine::GlobalKey<engine::NavigatorState> navigatorKey;

 private:
  engine::ValueNotifier<engine::ViewRef> page_;
};

}  // namespace app::testing
