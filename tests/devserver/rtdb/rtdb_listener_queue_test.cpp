#include <gtest/gtest.h>

#include <thread>

#include "devserver/rtdb/database_service.h"

namespace devserver::rtdb {
namespace {

std::vector<std::string> texts(const std::vector<Listener::Event>& events) {
  std::vector<std::string> out;
  for (const auto& event : events) out.push_back(*event);
  return out;
}

// A stream's writer that gathers a burst takes what comes meanwhile in the same write, in order,
// and a close ends its wait.
TEST(RtdbListenerQueue, ABurstGatheredForOneWriteComesWholeAndInOrder) {
  Listener listener;
  listener.push("1");
  std::thread writer([&] {
    for (const char* text : {"2", "3", "4"}) listener.enqueue(std::make_shared<const std::string>(text));
    listener.wake();
    listener.close();
  });
  const auto events = listener.take(std::chrono::seconds(1), std::chrono::steady_clock::now() + std::chrono::seconds(60));
  writer.join();
  EXPECT_EQ(texts(events), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_TRUE(listener.take(std::chrono::milliseconds(0)).empty()) << "taken once";
}

TEST(RtdbListenerQueue, WithNothingQueuedTheWriterDoesNotGather) {
  Listener listener;
  EXPECT_TRUE(listener.take(std::chrono::milliseconds(0), std::chrono::steady_clock::now() + std::chrono::hours(1)).empty());
  listener.push("1");
  EXPECT_EQ(texts(listener.take(std::chrono::milliseconds(0), std::chrono::steady_clock::now())), std::vector<std::string>{"1"});
}

}  // namespace
}  // namespace devserver::rtdb
