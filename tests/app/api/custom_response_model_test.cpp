/*
 * Pins how CustomResponseModel reads a reply envelope and writes it back: which key supplies the
 * message, and which shapes are refused with JsonReadError.
 */
#include "app/api/custom_response_model.h"

#include <gtest/gtest.h>

#include "app/models/json.h"

namespace app {
namespace {

using models::Json;

TEST(CustomResponseModel, ReadsMessageThenMsg) {
  struct Case {
    Json in;
    std::string message;
  };
  for (const auto& c : std::vector<Case>{{{{"status", 200}, {"message", "Saved"}, {"msg", "other"}}, "Saved"},
                                         {{{"status", 200}, {"msg", "Done"}}, "Done"},
                                         {{{"status", 200}}, ""}}) {
    EXPECT_EQ(CustomResponseModel::fromJson(c.in).message, c.message);
  }
  // The text found under msg is written back as message, and the dump keeps the order status,
  // message, data whatever order the input had.
  const auto model = CustomResponseModel::fromJson({{"data", {1, 2}}, {"msg", "m"}, {"status", 201}});
  EXPECT_EQ(model.status, 201);
  EXPECT_EQ(model.toJson().dump(), R"({"status":201,"message":"m","data":[1,2]})");
}

TEST(CustomResponseModel, InsistsOnTypes) {
  // A missing message is read as empty, but one that is present must be text.
  for (const Json& bad : {Json{{"status", "200"}}, Json{{"message", "x"}}, Json{{"status", 200}, {"message", 5}},
                          Json{{"status", 200}, {"msg", nullptr}}, Json::array()}) {
    SCOPED_TRACE(bad.dump());
    EXPECT_THROW(CustomResponseModel::fromJson(bad), models::JsonReadError);
  }
}

}  // namespace
}  // namespace app
