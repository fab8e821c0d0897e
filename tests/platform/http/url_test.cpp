/*
 * Pins down the URL and header helpers by example: percent-encoding, adding a query to an address,
 * and the checks on header names and values.
 */
#include "platform/http/url.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PercentEncode, KeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(percentEncode("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(percentEncode("a b&c=d/e?f#g"), "a%20b%26c%3Dd%2Fe%3Ff%23g");
  // Input is taken as raw text, so an existing escape is encoded again: % becomes %25. Encoding
  // twice therefore changes the result.
  EXPECT_EQ(percentEncode("..%2F"), "..%252F");
  EXPECT_EQ(percentEncode("\xE0\xA4\x95"), "%E0%A4%95");  // Devanagari KA
}

TEST(AppendQuery, JoinsWithTheRightSeparator) {
  const QueryPairs q{{"start", "0"}, {"name", "a&b"}};
  EXPECT_EQ(appendQuery("http://h/p", q), "http://h/p?start=0&name=a%26b");
  EXPECT_EQ(appendQuery("http://h/p?x=1", q), "http://h/p?x=1&start=0&name=a%26b");
  // A bare trailing "?" already separates, so no "&" is added.
  EXPECT_EQ(appendQuery("http://h/p?", q), "http://h/p?start=0&name=a%26b");
  // The query goes in front of the fragment, which stays last.
  EXPECT_EQ(appendQuery("http://h/p#top", q), "http://h/p?start=0&name=a%26b#top");
  EXPECT_EQ(appendQuery("http://h/p", {}), "http://h/p");
}

TEST(HeaderSafety, RefusesLineBreaksAndNul) {
  EXPECT_TRUE(isSafeHeaderValue("https://example.test/watch?v=1"));
  EXPECT_TRUE(isSafeHeaderValue(""));
  // A lone CR or LF is refused, not just the pair.
  for (std::string bad : {std::string("a\rb"), std::string("a\nX-Evil: 1"), std::string("a\0b", 3)})
    EXPECT_FALSE(isSafeHeaderValue(bad));
  EXPECT_TRUE(isValidHeaderName("x-tenant-app-version"));
  EXPECT_FALSE(isValidHeaderName("Bad Name"));
  EXPECT_FALSE(isValidHeaderName("a:b"));
  EXPECT_FALSE(isValidHeaderName(""));
}

}  // namespace
}  // namespace platform
