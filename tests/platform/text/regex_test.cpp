#include "platform/text/regex.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct SearchCase {
  const char* pattern;
  RegexOptions options;
  const char* text;
  bool matches;
};

class RegexSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(RegexSearch, FollowsScriptLanguageSemantics) {
  const auto& c = GetParam();
  EXPECT_EQ(Regex(c.pattern, c.options).hasMatch(c.text), c.matches) << "/" << c.pattern << "/ on \"" << c.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegexSearch,
    ::testing::Values(
        // "$" is the very end, not before a final line break.
        SearchCase{"a$", {}, "a\n", false}, SearchCase{"a$", {.multiLine = true}, "a\nb", true},
        SearchCase{"^b", {}, "a\nb", false}, SearchCase{"^b", {.multiLine = true}, "a\nb", true},
        // "." stops at \n and \r unless dotAll.
        SearchCase{"a.b", {}, "a\nb", false}, SearchCase{"a.b", {}, "a\rb", false},
        SearchCase{"a.b", {.dotAll = true}, "a\nb", true}, SearchCase{"a.b", {}, "a\tb", true},
        // One character is one code point, not one byte.
        SearchCase{"^.$", {}, "é", true}, SearchCase{"^.$", {}, "😀", true},
        // \w, \d and \b are ASCII only.
        SearchCase{"^\\w$", {}, "é", false}, SearchCase{"\\bcafé\\b", {}, "un café", false},
        SearchCase{"\\bmath\\b", {}, "class=math-tex", true},
        // Case folding, also beyond ASCII.
        SearchCase{"MATH", {.caseSensitive = false}, "<math>", true}, SearchCase{"É", {.caseSensitive = false}, "é", true},
        SearchCase{"MATH", {}, "<math>", false},
        // An unset back reference matches empty; [^] is any character, [] none.
        SearchCase{"^(a)?\\1b$", {}, "b", true}, SearchCase{"a[^]b", {}, "a\nb", true}, SearchCase{"a[]b", {}, "ab", false},
        // \uXXXX and \u{…} escapes.
        SearchCase{"\\u00e9", {}, "é", true}, SearchCase{"\\u{1F600}", {}, "😀", true},
        // Invalid UTF-8 in the text is searched, not rejected.
        SearchCase{"b", {}, "a\xff" "b", true}));

TEST(Regex, FirstMatchGivesOffsetsAndGroups) {
  const Regex pattern(R"((\d+)-(x)?(?<unit>[a-z]+))");
  const auto match = pattern.firstMatch("id 42-kg and 7-xm");
  ASSERT_TRUE(match);
  EXPECT_EQ(match->start(), 3u);
  EXPECT_EQ(match->end(), 8u);
  EXPECT_EQ(match->text(), "42-kg");
  EXPECT_EQ(match->groupCount(), 3u);
  EXPECT_EQ(match->group(1), "42");
  EXPECT_FALSE(match->group(2).has_value());
  EXPECT_EQ(match->namedGroup("unit"), "kg");
  EXPECT_THROW((void)match->group(4), std::out_of_range);
  EXPECT_THROW((void)match->namedGroup("nope"), std::out_of_range);

  const auto second = pattern.firstMatch("id 42-kg and 7-xm", match->end());
  ASSERT_TRUE(second);
  EXPECT_EQ(second->group(2), "x");
}

TEST(Regex, LazyQuantifierStopsAtFirstClose) {
  const auto match = Regex(R"(\\\((.*?)\\\))").firstMatch(R"(\(a\) and \(b\))");
  ASSERT_TRUE(match);
  EXPECT_EQ(match->group(1), "a");
}

TEST(Regex, PrefixAndFullMatches) {
  const Regex b("b");
  EXPECT_FALSE(b.matchAsPrefix("ab"));
  EXPECT_TRUE(b.matchAsPrefix("ab", 1));
  // A full match may need the longer alternative.
  EXPECT_TRUE(Regex("a|ab").fullMatch("ab"));
  EXPECT_FALSE(Regex("a").fullMatch("ab"));
}

TEST(Regex, AllMatchesStepsOverEmptyMatchesByCharacter) {
  // After an empty match the search moves on one character, as lastIndex does.
  const auto lazy = Regex("a*?").allMatches("aa");
  ASSERT_EQ(lazy.size(), 3u);
  for (std::size_t i = 0; i < lazy.size(); ++i) EXPECT_EQ(lazy[i].start(), i);

  const auto empty = Regex("x*").allMatches("aé");
  ASSERT_EQ(empty.size(), 3u);
  EXPECT_EQ(empty[1].start(), 1u);
  EXPECT_EQ(empty[2].start(), 3u);  // past the two bytes of é
}

TEST(Regex, ReplaceAllIsLiteralAndMappedUsesTheMatch) {
  const Regex digits("(\\d)");
  EXPECT_EQ(digits.replaceAll("a1b22", "$1"), "a$1b$1$1");
  EXPECT_EQ(digits.replaceAllMapped("a1b22", [](const RegexMatch& m) { return "<" + *m.group(1) + ">"; }),
            "a<1>b<2><2>");
  EXPECT_EQ(Regex("").replaceAll("ab", "-"), "-a-b-");
}

TEST(Regex, CompileErrorNamesPatternAndOffset) {
  try {
    Regex("ab(c");
    FAIL() << "no error";
  } catch (const RegexError& error) {
    EXPECT_EQ(error.offset(), 4u);
    EXPECT_NE(std::string(error.what()).find("/ab(c/"), std::string::npos);
    EXPECT_NE(std::string(error.what()).find("offset 4"), std::string::npos);
  }
  EXPECT_THROW(Regex("a{2,1}"), RegexError);
}

TEST(Regex, CopiesShareTheCompiledPattern) {
  const Regex original("x+");
  const Regex copy = original;
  EXPECT_EQ(copy.pattern(), "x+");
  EXPECT_TRUE(copy.hasMatch("axx"));
}

}  // namespace
}  // namespace platform
