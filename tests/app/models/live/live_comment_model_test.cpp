/*
 * Checks live comments, which refuse a map with a needed key missing or mistyped, and pinned
 * comments, which fill in absent keys but still refuse some wrong types. Both carry the posting
 * time as it arrived and work out milliseconds on request. When there is no usable time, a live
 * comment gives no value and a pinned one gives 0.
 */
#include "app/models/live/live_comment_model.h"

#include <gtest/gtest.h>

#include "app/models/json.h"

namespace app::models {
namespace {

TEST(LiveCommentModelTest, BuildsOrFailsPerChild) {
  struct Case {
    const char* map;
    bool builds;
  };
  // The time may be a number or digits in text, but not null. userTime may be absent, yet must be
  // text when given.
  for (const Case& c : std::vector<Case>{
           {R"({"postedAt":1,"userComment":"hi","userId":"4","userName":"a"})", true},
           {R"({"postedAt":"123","userComment":"hi","userId":"4","userName":"a"})", true},
           {R"({"postedAt":1,"userId":"4","userName":"a"})", false},
           {R"({"postedAt":1,"userComment":3,"userId":"4","userName":"a"})", false},
           {R"({"postedAt":null,"userComment":"hi","userId":"4","userName":"a"})", false},
           {R"({"postedAt":1,"userComment":"hi","userId":"4","userName":"a","userTime":5})", false},
       }) {
    if (c.builds) EXPECT_NO_THROW(LiveCommentModel::fromJson(Json::parse(c.map))) << c.map;
    else EXPECT_THROW(LiveCommentModel::fromJson(Json::parse(c.map)), JsonReadError) << c.map;
  }
}

TEST(LiveCommentModelTest, LocalCopyRoundTripsAndKeepsTheOrder) {
  auto comment = LiveCommentModel::fromJson(Json::parse(
      R"({"userName":"a","userId":"4","postedAt":1700000000123,"userComment":"hi","pinstatus":"0","userFlag":"0","userTime":"3:07 PM"})"));
  Json stored = comment.toJson();
  // The record sets its own key order: userName is first in the input and sixth here.
  EXPECT_EQ(stored.dump(),
            R"({"pinstatus":"0","postedAt":1700000000123,"userComment":"hi","userFlag":"0","userId":"4","userName":"a","userTime":"3:07 PM"})");
  auto back = LiveCommentModel::fromJson(Json::parse(stored.dump()));
  EXPECT_EQ(back, comment);
  EXPECT_TRUE(back.postedAt.json().is_number_integer());
  EXPECT_EQ(back.postedAtMs(), 1700000000123);
}

TEST(LiveCommentModelTest, ServerTimePlaceholderHasNoTime) {
  // Firebase replaces this map with the server's clock time when it stores the value. It must
  // therefore be written unchanged, and until then there is no time to read.
  LiveCommentModel sending{.postedAt = JsonValue(Json{{".sv", "timestamp"}}), .userComment = "x", .userId = "1", .userName = "n"};
  EXPECT_EQ(sending.toJson()["postedAt"].dump(), R"({".sv":"timestamp"})");
  EXPECT_FALSE(sending.postedAtMs());
}

TEST(PinnedCommentTest, EmptyMapGivesEmptyTextsAndNulls) {
  auto pinned = PinnedComment::fromJson(Json::object());
  EXPECT_EQ(pinned.image, "");
  EXPECT_EQ(pinned.type, "");
  EXPECT_EQ(pinned.url, "");
  EXPECT_FALSE(pinned.userComment);
  EXPECT_TRUE(pinned.userId.isNull());
  EXPECT_EQ(pinned.postedAtMs(), 0);
  // All nine keys are written even when none arrived.
  EXPECT_EQ(pinned.toJson().dump(),
            R"({"postedAt":null,"userId":null,"userName":null,"pinstatus":null,"image":"","userComment":null,"type":"","userFlag":null,"url":""})");
}

TEST(PinnedCommentTest, ReadsAdminAndTextTime) {
  auto pinned = PinnedComment::fromJson(Json::parse(R"({"userId":-1,"postedAt":"1700000000000","userComment":"note"})"));
  EXPECT_TRUE(pinned.isAdmin());
  EXPECT_EQ(pinned.postedAtMs(), 1700000000000);
  // Text that is no number falls back to 0 instead of failing the record.
  EXPECT_EQ(PinnedComment::fromJson(Json::parse(R"({"postedAt":"soon"})")).postedAtMs(), 0);
  for (const char* text : {R"({"image":1})", R"({"type":[]})", R"({"url":2})", R"({"userComment":3})"})
    EXPECT_THROW(PinnedComment::fromJson(Json::parse(text)), JsonReadError) << text;
}

}  // namespace
}  // namespace app::models
