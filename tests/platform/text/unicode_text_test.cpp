/*
 * Checks trimming, case mapping and lengths on UTF-8 text beyond ASCII, including a stray byte
 * that must pass through unchanged.
 */
#include "platform/text/unicode_text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(UnicodeText, TrimRemovesUnicodeWhiteSpace) {
  EXPECT_EQ(trimWhiteSpace("   "), "");
  EXPECT_EQ(trimWhiteSpace("\t a b \n"), "a b");
  EXPECT_EQ(trimWhiteSpace("\u00A0\u3000x\u2028\uFEFF"), "x");
  EXPECT_EQ(trimWhiteSpace("é "), "é");
}

TEST(UnicodeText, CaseMappingCoversMoreThanAscii) {
  EXPECT_EQ(toUpperText("ravi émile"), "RAVI ÉMILE");
  EXPECT_EQ(toLowerText("ÀBC Ω"), "àbc ω");
  EXPECT_EQ(toUpperText("a\xff"), "A\xff");
}

TEST(UnicodeText, FirstCharacterAndLength) {
  EXPECT_EQ(firstCharacter("émile"), "é");
  EXPECT_EQ(firstCharacter(""), "");
  EXPECT_EQ(utf16Length("abc"), 3u);
  // The accented letter takes one UTF-16 unit and the emoji a surrogate pair, hence 1 + 2 = 3.
  EXPECT_EQ(utf16Length("é😀"), 3u);
}

}  // namespace
}  // namespace platform
