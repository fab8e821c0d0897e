#include "platform/firebase/database/heard_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform::firebase {
namespace {

// A child's value that holds its key, as an event's values do.
struct Heard {
  std::string key;
  nlohmann::json value;
};

HeardNode::Value heard(const std::shared_ptr<const Heard>& owner) { return {owner, &owner->value}; }

HeardNode::Value heard(const std::string& key, int value) { return heard(std::make_shared<const Heard>(Heard{key, value})); }

std::vector<std::string> keys(const HeardNode& node) {
  std::vector<std::string> out;
  for (const auto& [key, value] : node.children()) out.emplace_back(key);
  return out;
}

// Push keys of a busy room arrive mostly in order, some a few places early, now and then one far
// behind the end; each lands in key order and is found again.
TEST(HeardNodeTest, ChildrenArrivingOutOfOrderAreKeptInKeyOrder) {
  std::vector<std::string> arrivals;
  for (int i = 100; i < 140; ++i) arrivals.push_back("k" + std::to_string(i));
  std::swap(arrivals[10], arrivals[12]);  // two places early
  std::swap(arrivals[20], arrivals[39]);  // far from the end: found by a search
  arrivals.insert(arrivals.begin() + 5, "k050");  // before every other key

  HeardNode node;
  std::vector<HeardNode::Value> values;
  for (const auto& key : arrivals) {
    values.push_back(heard(key, static_cast<int>(values.size())));
    EXPECT_EQ(node.exchange(key, values.back()), nullptr) << key << " is new";
  }
  auto sorted = arrivals;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(keys(node), sorted);
  for (std::size_t i = 0; i < arrivals.size(); ++i) EXPECT_EQ(node.child(arrivals[i]), values[i]) << arrivals[i];
  EXPECT_EQ(node.child("k0999"), nullptr);
  const auto late = std::find(arrivals.begin(), arrivals.end(), "k139") - arrivals.begin();
  EXPECT_EQ(HeardNode::childIn(node.children(), "k139"), values[static_cast<std::size_t>(late)]);
}

TEST(HeardNodeTest, AReplacedChildTakesTheKeyOfItsNewValueAndARemovedOneGoes) {
  HeardNode node;
  auto first = heard("a", 1), second = heard("b", 2);
  const auto newer = std::make_shared<const Heard>(Heard{"a", 3});
  node.exchange("a", first);
  node.exchange("b", second);
  EXPECT_EQ(node.exchange(newer->key, heard(newer)), first);
  first.reset();  // the old value, and the key it held, are gone
  ASSERT_EQ(keys(node), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(node.children().front().first.data(), newer->key.data()) << "the key is the new value's";
  EXPECT_EQ(*node.child("a"), 3);

  EXPECT_EQ(node.exchange("b", nullptr), second);
  EXPECT_EQ(node.exchange("missing", nullptr), nullptr);
  EXPECT_EQ(keys(node), std::vector<std::string>{"a"});
  EXPECT_EQ(node.whole(), nlohmann::json({{"a", 3}}));
}

}  // namespace
}  // namespace platform::firebase
