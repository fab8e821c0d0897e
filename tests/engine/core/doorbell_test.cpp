#include "engine/core/doorbell.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace engine {
namespace {

// A sleeper sees every ring that comes after its ticket: one rung before it sleeps keeps it
// awake, one rung while it sleeps wakes it, and a ring-all wakes every sleeper.
TEST(DoorbellTest, NoRingAfterTheTicketIsLost) {
  Doorbell bell;
  const auto early = bell.ticket();
  bell.ring();
  bell.wait(early);  // returns at once: it rang after the ticket

  constexpr int kSleepers = 3;
  std::atomic<int> awake{0};
  std::vector<std::thread> sleepers;
  for (int i = 0; i < kSleepers; ++i) {
    const auto ticket = bell.ticket();
    sleepers.emplace_back([&bell, &awake, ticket] {
      bell.wait(ticket);
      ++awake;
    });
  }
  bell.ringAll();
  for (auto& sleeper : sleepers) sleeper.join();
  EXPECT_EQ(awake, kSleepers);
}

TEST(DoorbellTest, OneRingWakesOneSleeperAtLeastAndADeadlineEndsTheWait) {
  Doorbell bell;
  const auto ticket = bell.ticket();
  std::thread sleeper([&bell, ticket] { bell.wait(ticket); });
  bell.ring();
  sleeper.join();

  // Nothing rings: the wait ends at its deadline, here one already past.
  bell.wait(bell.ticket(), SteadyClock::now());
}

}  // namespace
}  // namespace engine
