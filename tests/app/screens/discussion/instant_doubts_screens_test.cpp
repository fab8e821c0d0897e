#include <gmock/gmock.h>

#include <fstream>

#include "app/screens/instant_doubts/instant_doubts.h"
#include "app/screens/instant_doubts/view_video_answer.h"
#include "app/ui/sheets/image_picker.h"
#include "app/ui/state_views.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/profile/profile_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using engine::find::byKey;
using engine::find::byType;
using engine::find::text;
using Path = std::filesystem::path;
using namespace std::chrono_literals;

class FixedPicker final : public ImagePicker {
 public:
  engine::Future<std::optional<Path>> pickImageFromGallery() override { return engine::Future<std::optional<Path>>::ready(answer); }
  engine::Future<std::optional<Path>> pickImageFromCamera() override { return pickImageFromGallery(); }
  std::optional<Path> answer;
};

class InstantDoubtsScreensTest : public testing::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    ImagePicker::setInstance(picker);
  }
  void TearDown() override {
    ImagePicker::setInstance(nullptr);
    ProfileFixture::TearDown();
  }
  void pickAPhoto() {
    picker->answer = dataHome / "question.png";
    std::ofstream(*picker->answer, std::ios::binary) << "\x89PNG\r\n\x1a\n question";
  }
  std::shared_ptr<FixedPicker> picker = std::make_shared<FixedPicker>();
};

TEST_F(InstantDoubtsScreensTest, NoPictureSendsNothingAndALostServiceShowsOffline) {
  open(std::make_shared<InstantDoubts>("Quick Solutions"));
  ASSERT_TRUE(waitFor("Just upload the question image and get video solutions instantly"));
  tester->tap(text("Select from gallery"));
  ASSERT_TRUE(waitFor("No Image selected"));
  EXPECT_TRUE(server.requestsTo("/api/post/doubtnut_ask").empty());

  pickAPhoto();
  server.faults().set("/api/post/doubtnut_ask", {FaultKind::Dropped});
  tester->tap(text("Click an image"));
  EXPECT_TRUE(pumpUntil([&] { return tester->exists(byType<Offline>()); }));
}

TEST_F(InstantDoubtsScreensTest, AMatchOpensItsAnswerAndClosingReportsTheViewOnce) {
  pickAPhoto();
  open(std::make_shared<InstantDoubts>("Quick Solutions"));
  tester->tap(text("Select from gallery"));
  ASSERT_TRUE(waitFor("Matched Questions"));
  const std::string photo = server.requestsTo("/api/post/doubtnut_ask").back().at("image_url");
  EXPECT_THAT(photo, ::testing::HasSubstr("/bucket/files/")) << "the uploaded photo's public address";
  EXPECT_EQ(tester->count(byType<ViewAnswerListViewItem>()), 2u);

  tester->tap(byKey(engine::ValueKey<std::string>("match-q-5003")));
  ASSERT_TRUE(waitFor("Powered by doubtnut"));
  const auto asked = server.requestsTo("/api/post/doubtnut_view_answer").back();
  EXPECT_EQ(asked.at("parent_id"), "q-5001");
  EXPECT_EQ(asked.at("question_id"), "q-5003");
  EXPECT_TRUE(tester->exists(text("Subject - Physics")));

  loop.advance(1500ms);
  tester->pump();
  tester->pageBack();
  tester->pumpAndSettle();
  ASSERT_TRUE(pumpUntil([&] { return server.requestsTo("/api/post/doubtnut_update_views").size() == 1u; }));
  const auto report = server.requestsTo("/api/post/doubtnut_update_views").back();
  EXPECT_EQ(report.at("view_id"), "v-9001");
  EXPECT_EQ(report.at("video_time"), "3") << "the headless player never had a position";
  EXPECT_GE(std::stoll(report.at("engage_time")), 1500);
  EXPECT_LT(std::stoll(report.at("engage_time")), 1500 + 60'000) << "the fake clock's time, not the wall's";
}

}  // namespace
}  // namespace app
