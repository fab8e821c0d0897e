/*
 * Checks how the loosely typed arguments of a new player view become a typed struct. Each value
 * has to arrive as text, and flags and numbers are parsed from it. A value that is absent, of
 * another type or unreadable leaves its field at the default instead of failing.
 */
#include <gtest/gtest.h>

#include "host/ksplayer/creation_params.h"

namespace host {
namespace {

using engine::EncodableMap;
using engine::EncodableValue;

TEST(CreationParams, ReadsWhatTheAppSends) {
  const auto params = readCreationParams(EncodableMap{{"videoUrl", "https://v.test/a/clip.m3u8"},
                                                      {"isDownloaded", "0"},
                                                      {"title", "Algebra 1"},
                                                      {"watermark", "9876543210"},
                                                      {"delay", "2.5"},
                                                      {"referer", "https://brightfen.test/"}});
  // Comparing whole structs also catches a value that lands in the wrong field. "title" becomes
  // name, "0" becomes false and "2.5" becomes the number 2.5.
  EXPECT_EQ(params, (KSPlayerCreationParams{.videoUrl = "https://v.test/a/clip.m3u8",
                                            .isDownloaded = false,
                                            .name = "Algebra 1",
                                            .watermarkText = "9876543210",
                                            .referer = "https://brightfen.test/",
                                            .delay = 2.5}));
}

TEST(CreationParams, AbsentOrNonTextValuesKeepTheDefaults) {
  const KSPlayerCreationParams defaults;
  // Covers arguments that are no map, an empty map, and a map with every value of the wrong type.
  // Even a delay of 2.5 given as a number is ignored, and the delay stays 2.0.
  for (const EncodableValue& arguments :
       {EncodableValue(), EncodableValue("videoUrl"), EncodableValue(EncodableMap{}),
        EncodableValue(EncodableMap{{"videoUrl", 12}, {"isDownloaded", true}, {"title", EncodableValue()},
                                    {"watermark", 5.0}, {"delay", 2.5}, {"referer", engine::EncodableList{}}}),
        // Keys that are not text are no keys of ours.
        EncodableValue(EncodableMap{{1, "https://v.test/x.mp4"}})}) {
    EXPECT_EQ(readCreationParams(arguments), defaults) << engine::toDebugString(arguments);
  }
  EXPECT_EQ(defaults.delay, 2.0);
  EXPECT_EQ(defaults.referer, "");
  // The optionals are tested for presence here, so this says that none of them holds a value, not
  // even an empty text.
  EXPECT_FALSE(defaults.videoUrl || defaults.name || defaults.watermarkText || defaults.isDownloaded);
}

TEST(CreationParams, IsDownloadedOnlyForExactlyOne) {
  // The text is compared as a whole and not read as a number, so "01" and " 1" are false.
  for (const auto& [text, expected] : std::initializer_list<std::pair<const char*, bool>>{
           {"1", true}, {"0", false}, {"true", false}, {" 1", false}, {"01", false}, {"", false}}) {
    EXPECT_EQ(readCreationParams(EncodableMap{{"isDownloaded", text}}).isDownloaded, expected) << text;
  }
}

TEST(CreationParams, DelayMustBeAWholeDecimalNumber) {
  // The whole text must be used up: "2.5s" falls back to 2.0 and is not read as 2.5. A negative
  // delay is passed on as it is, while "nan" and "inf" are refused.
  for (const auto& [text, expected] : std::initializer_list<std::pair<const char*, double>>{
           {"2.5", 2.5}, {"10", 10}, {"0.75", 0.75}, {"-1", -1}, {" 2.5", 2.0}, {"2.5s", 2.0},
           {"", 2.0}, {"2,5", 2.0}, {"nan", 2.0}, {"inf", 2.0}}) {
    EXPECT_EQ(readCreationParams(EncodableMap{{"delay", text}}).delay, expected) << '"' << text << '"';
  }
}

TEST(CreationParams, EmptyTitleIsKeptAsAnEmptyName) {
  // An empty title is a title that was given, so it must stay distinct from one that was not sent.
  EXPECT_EQ(readCreationParams(EncodableMap{{"title", ""}}).name, std::optional<std::string>(""));
  EXPECT_EQ(readCreationParams(EncodableMap{{"videoUrl", "x"}}).name, std::nullopt);
}

}  // namespace
}  // namespace host
