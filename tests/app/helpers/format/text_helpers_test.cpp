/*
 * Pins the small text helpers: tests for emptiness, trimming, capitals, clean-up of markup,
 * detection of HTML and of maths, and column letters. They are free functions without shared
 * state, so the tests can run in any order. Most inputs sit on a boundary, such as a blank at one
 * end, a letter outside ASCII or a tag name that merely starts like another.
 */
#include "app/helpers/text_helpers.h"

#include <list>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/helpers/blank_text.h"
#include "app/helpers/empty_tests.h"

namespace app::UIHelper {
namespace {

TEST(EmptyTests, TextsOfBlanksAreEmpty) {
  EXPECT_TRUE(isStringNOE(std::nullopt));
  EXPECT_TRUE(isStringNOE(""));
  EXPECT_TRUE(isStringNOE("   "));
  // A no-break space counts as blank as well, though it lies outside ASCII.
  EXPECT_TRUE(isStringNOE("\t\n\u00A0"));
  EXPECT_FALSE(isStringNOE(" a "));
  EXPECT_FALSE(isStringNOE(std::optional<std::string>("x")));
}

// The same test takes a collection directly, in an optional or behind a shared pointer. An empty
// optional and a null pointer count as empty, so callers need not check for them first.
TEST(EmptyTests, CollectionsHeldAnyWay) {
  EXPECT_TRUE(isListNOE(std::vector<int>{}));
  EXPECT_FALSE(isListNOE(std::list<int>{1}));
  EXPECT_TRUE(isListNOE(std::optional<std::vector<int>>{}));
  EXPECT_FALSE(isListNOE(std::optional<std::vector<int>>{{1}}));
  EXPECT_TRUE(isListNOE(std::shared_ptr<std::vector<int>>{}));
  EXPECT_TRUE(isMapNOE(std::map<std::string, int>{}));
  EXPECT_FALSE(isMapNOE(std::map<std::string, int>{{"a", 1}}));
}

TEST(BlankText, BlanksGoFromBothEndsOnly) {
  const struct {
    const char* text;
    const char* trimmed;
  } cases[] = {{"", ""}, {" \t\r\n\f\v", ""}, {"  a b  ", "a b"}, {"\nline\n", "line"}, {"x", "x"}};
  for (const auto& c : cases) {
    EXPECT_EQ(trimmed(c.text), c.trimmed) << c.text;
    // The expected answer is derived from the trimmed text, which ties the two helpers together: a
    // text is blank exactly when trimming leaves nothing.
    EXPECT_EQ(isBlank(c.text), std::string(c.trimmed).empty()) << c.text;
  }
}

TEST(TextHelpers, AvatarLetter) {
  EXPECT_EQ(getNameFirsrLater(std::nullopt), "");
  EXPECT_EQ(getNameFirsrLater(""), "");
  EXPECT_EQ(getNameFirsrLater("ravi"), "R");
  // The first letter is a whole character, not a byte: "é" takes two bytes in UTF-8 and must come
  // out as "É". Leading blanks are not skipped, as the next line shows.
  EXPECT_EQ(getNameFirsrLater("émile"), "É");
  EXPECT_EQ(getNameFirsrLater(" x"), " ");
}

TEST(TextHelpers, CapitalizeEachWordKeepsEveryBlank) {
  // The rest of a word is put in lower case, so "WORLD" becomes "World". Runs of blanks keep their
  // length, which splitting on blanks and joining again with one would lose.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"hello WORLD", "Hello World"}, {"  two  blanks ", "  Two  Blanks "}, {"élan vital", "Élan Vital"}, {"a", "A"}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(capitalizeEachWord(text), expected) << text;
}

TEST(TextHelpers, BreaksAndSpecialCharacters) {
  // The match is exact: "<BR>" and "<br/>" stay in the text.
  EXPECT_EQ(removeBrTag("a<br>b<br><BR><br/>"), "a\nb\n<BR><br/>");
  // Each character that is not an ASCII letter or digit becomes one blank, with no merging, so the
  // five between "C" and "Go" leave five blanks. "é" counts as one character and leaves one blank.
  EXPECT_EQ(replaceSpecialCharacters("C++ & Go_1!"), "C     Go 1 ");
  EXPECT_EQ(replaceSpecialCharacters("café"), "caf ");
}

TEST(TextHelpers, HtmlTest) {
  EXPECT_TRUE(isHTML("<p>x</p>"));
  EXPECT_TRUE(isHTML("a <> b"));
  // Anything between "<" and ">" counts, comparisons included.
  EXPECT_TRUE(isHTML("1 < 2 and 3 > 2"));
  // The order matters: a ">" before the "<" does not close it.
  EXPECT_FALSE(isHTML("1 > 2 < 3"));
  EXPECT_FALSE(isHTML("plain"));
}

struct MathCase {
  const char* html;
  bool math;
};

class MathMarkup : public ::testing::TestWithParam<MathCase> {};

TEST_P(MathMarkup, IsFound) { EXPECT_EQ(containsMathTag(GetParam().html), GetParam().math) << GetParam().html; }

// A tag or class name must match whole, so "mathematics" is not maths, but letter case and blanks
// around it do not matter. A pair of dollar signs is enough, which makes "cost $5 and $6" count as
// maths while a single "$5" does not. An empty data-latex is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, MathMarkup,
    ::testing::Values(MathCase{"<math><mi>x</mi></math>", true}, MathCase{"< MATH-TEX>x</math-tex>", true},
                      MathCase{"<mathematics>", false}, MathCase{"<span class='note math-tex big'>", true},
                      MathCase{"<span CLASS = \"Math\">", true}, MathCase{"<span class=\"mathematics\">", false},
                      MathCase{"inline \\(x^2\\) here", true}, MathCase{"display \\[\na+b\n\\]", true},
                      MathCase{"cost $5 and $6", true}, MathCase{"$$\nx\n$$", true}, MathCase{"just $5", false},
                      MathCase{"<img data-latex = 'x^2'>", true}, MathCase{"<img data-latex=''>", false},
                      MathCase{"plain (x) [y]", false}));

TEST(TextHelpers, ColumnLetters) {
  // Letters count in base 26 without a zero: 28 = 26 + 2 is "AB", 702 = 26 * 26 + 26 is "ZZ", and
  // 703 needs a third letter. Zero and negative numbers have no letters and give an empty text.
  const std::pair<std::int64_t, const char*> cases[] = {{1, "A"},   {26, "Z"},  {27, "AA"},  {28, "AB"}, {52, "AZ"},
                                                        {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {0, ""},   {-5, ""}};
  for (const auto& [number, letters] : cases) EXPECT_EQ(getAlphabetFromNumber(number), letters) << number;
}

}  // namespace
}  // namespace app::UIHelper
