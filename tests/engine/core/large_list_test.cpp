/*
 * Shows on which thread a list's records are destroyed, and that copies share them. Each probed
 * list holds copies of a single shared pointer whose deleter reports its thread through a future,
 * so waiting on that future also waits for the destruction. Lists from the threshold size upwards
 * must be freed on a worker, shorter ones on the thread that lets go of them.
 */
#include "engine/core/large_list.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace engine {
namespace {

// `count` copies of one probe: its deleter runs, and says on which thread, when the last goes.
struct ProbedList {
  LargeList<std::shared_ptr<void>> list;
  std::future<std::thread::id> freedOn;
};

ProbedList probedList(std::size_t count) {
  auto freed = std::make_shared<std::promise<std::thread::id>>();
  auto freedOn = freed->get_future();
  // A shared_ptr built from nullptr and a deleter still owns something: the deleter runs when the
  // last copy goes, with no object needed. The promise is shared because a deleter must be
  // copyable and a promise is not.
  auto probe = std::shared_ptr<void>(nullptr, [freed](void*) { freed->set_value(std::this_thread::get_id()); });
  return {LargeList<std::shared_ptr<void>>(count, probe), std::move(freedOn)};
}

TEST(LargeListTest, ALongListIsFreedOnAWorkerWhenItIsReplacedOrGoesAShortOneHere) {
  const auto here = std::this_thread::get_id();
  // One element apart, so the cases sit on both sides of the threshold.
  const std::size_t longList = LargeList<int>::kFreedOnWorkerFrom, shortList = longList - 1;
  enum class End { destroyed, movedOver, copiedOver };
  struct Case {
    std::size_t size;
    End end;
    bool onWorker;
  };
  for (const Case& c : {Case{longList, End::destroyed, true}, Case{longList, End::movedOver, true},
                        Case{longList, End::copiedOver, true}, Case{shortList, End::destroyed, false}}) {
    auto [list, freedOn] = probedList(c.size);
    {
      // Moving the records into the holder leaves it as their owner, so the chosen ending is what
      // frees them.
      auto holder = std::make_unique<LargeList<std::shared_ptr<void>>>(std::move(list));
      const LargeList<std::shared_ptr<void>> other(3);
      if (c.end == End::movedOver) *holder = LargeList<std::shared_ptr<void>>(3);
      if (c.end == End::copiedOver) *holder = other;
      if (c.end == End::destroyed) holder.reset();
      if (holder) EXPECT_EQ(holder->size(), 3u);
    }
    // get() blocks until the deleter has run, so a slow worker cannot upset the comparison.
    EXPECT_EQ(freedOn.get() != here, c.onWorker) << "size " << c.size << ", end " << static_cast<int>(c.end);
  }
}

TEST(LargeListTest, CopiesShareTheRecordsWhichGoOnAWorkerWithTheLastHolder) {
  auto [list, freedOn] = probedList(LargeList<int>::kFreedOnWorkerFrom);
  auto copy = list;
  EXPECT_EQ(&copy.records(), &list.records()) << "a copy makes no records";
  // Holds the records themselves, apart from any LargeList, so emptying both lists below does not
  // free them.
  auto forWorker = list.shared();
  list = LargeList<std::shared_ptr<void>>();
  copy = LargeList<std::shared_ptr<void>>();
  // A wait of zero seconds is a poll: timeout here means the deleter has not run.
  EXPECT_EQ(freedOn.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "the shared records are still held";
  EXPECT_EQ(forWorker->size(), LargeList<int>::kFreedOnWorkerFrom);
  forWorker.reset();
  EXPECT_NE(freedOn.get(), std::this_thread::get_id());
}

TEST(LargeListTest, CopiesAndMovesKeepTheRecords) {
  LargeList<int> records(std::vector<int>(1000, 7));
  LargeList<int> copy = records;
  LargeList<int> moved = std::move(records);
  EXPECT_EQ(copy, moved);
  EXPECT_EQ(moved.size(), 1000u);
  EXPECT_EQ(LargeList<int>({1, 2, 3}).back(), 3);
}

}  // namespace
}  // namespace engine
