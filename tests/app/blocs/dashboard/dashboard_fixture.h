#pragma once

#include <vector>

#include "app/api/network_helper.h"
#include "app/models/config/configuration_model.h"
#include "tests/app/api/api_fixture.h"

namespace app::testing {

// A signed-in student against the devserver, with the blocs' states collected as they pass.
class DashboardFixture : public ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    signIn("tok-asha-101", "101");
  }

  using ApiFixture::storeConfiguration;
  void storeConfiguration() {
    storeConfiguration([](ConfigurationModel&) {});
  }

  // Adds the events and collects states until `done` holds for them (the fake clock does not
  // move; transfers arrive in real time).
  template <class BlocT, class Done, class... Events>
  auto statesUntil(BlocT& bloc, Done done, Events... events) {
    using State = std::decay_t<decltype(bloc.state())>;
    std::vector<State> states;
    auto subscription = bloc.stream().listen([&](const State& state) { states.push_back(state); });
    (bloc.add(std::move(events)), ...);
    EXPECT_TRUE(loop.runUntil([&] { return done(states); })) << "got " << states.size() << " states";
    loop.runUntilIdle();
    return states;
  }

  // Until a state of kind K has passed.
  template <class K>
  static auto seen() {
    return [](const auto& states) { return !ofKind<K>(states).empty(); };
  }

  template <class K, class State>
  static std::vector<K> ofKind(const std::vector<State>& states) {
    std::vector<K> found;
    for (const auto& state : states)
      if (const K* kind = std::get_if<K>(&state)) found.push_back(*kind);
    return found;
  }

  NetworkHelper network;
};

}  // namespace app::testing
