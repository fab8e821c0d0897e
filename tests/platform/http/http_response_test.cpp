/*
 * Checks who owns the parsed JSON after takeJson(): a sole holder's value is moved out, a shared
 * one is copied, and a reply without JSON gives null.
 */
#include "platform/http/http_response.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

HttpResponse replyOf(const char* text) {
  HttpResponse reply;
  reply.status = 200;
  reply.body = text;
  reply.json = std::make_shared<Json>(Json::parse(text));
  return reply;
}

TEST(TakeJson, TheSoleHolderHandsTheValueOverAndOthersKeepTheirs) {
  auto sole = replyOf(R"({"data": ["a long enough text to live on the heap"]})");
  // A move keeps this string object at its address, while a copy would allocate another, so
  // comparing addresses tells them apart.
  const auto* text = &sole.json->at("data").at(0).get_ref<const std::string&>();
  Json taken = takeJson(std::move(sole));
  EXPECT_EQ(&taken.at("data").at(0).get_ref<const std::string&>(), text) << "moved, not copied";
  EXPECT_FALSE(sole.json);
  EXPECT_TRUE(sole.body.empty()) << "the body goes with it";

  auto shared = replyOf(R"({"data": [1, 2]})");
  // The second holder of the same pointer is what forces the copy.
  const HttpResponse other = shared;
  EXPECT_EQ(takeJson(std::move(shared)), Json::parse(R"({"data": [1, 2]})"));
  ASSERT_TRUE(other.json);
  EXPECT_EQ(*other.json, Json::parse(R"({"data": [1, 2]})")) << "a copy that still shares it is untouched";

  HttpResponse textOnly;
  textOnly.body = "not json";
  EXPECT_TRUE(takeJson(std::move(textOnly)).is_null());
}

}  // namespace
}  // namespace platform
