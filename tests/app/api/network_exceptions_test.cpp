/*
 * Pins down how the network exceptions turn an optional message and an optional prefix into text,
 * and which texts the subclasses give. A thrown subclass is also caught through the base, because
 * one handler has to serve the whole family.
 */
#include "app/api/network_exceptions.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(CustomNetworkException, TextFormFollowsMessageAndPrefix) {
  struct Case {
    std::optional<std::string> message, prefix;
    std::string text;
  };
  // An absent prefix adds nothing, but an empty one still brings the joining space: "Message" with
  // "" gives " Message". With both parts absent the text is the word null.
  for (const auto& c : std::vector<Case>{{std::nullopt, std::nullopt, "null"},
                                         {std::nullopt, "Prefix", "Prefix"},
                                         {"Message", std::nullopt, "Message"},
                                         {"Message", "Prefix", "Prefix Message"},
                                         {"Message", "", " Message"}}) {
    const CustomNetworkException e(c.message, c.prefix);
    EXPECT_EQ(e.toString(), c.text);
    EXPECT_STREQ(e.what(), c.text.c_str());
  }
}

TEST(CustomNetworkException, SubclassesKeepTheirForms) {
  EXPECT_EQ(BadRequestException("Created").toString(), " Created");
  EXPECT_EQ(BadRequestException().toString(), "");
  EXPECT_EQ(UnauthorisedException("Not allowed here").toString(), " Not allowed here");
  EXPECT_EQ(CustomException("Enter a valid OTP").toString(), "Enter a valid OTP");
  EXPECT_EQ(FetchDataException().toString(), "Some error occured");
  // One family: blocs catch the base.
  try {
    throw FetchDataException();
  } catch (const CustomNetworkException& e) {
    EXPECT_EQ(e.toString(), "Some error occured");
  }
}

}  // namespace
}  // namespace app
