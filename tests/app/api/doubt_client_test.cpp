/*
 * Checks the doubt service's client apart from the endpoints built on it: the headers it puts on
 * the wire, the base address it keeps, and the video address its answers yield. A raw server
 * stands in where the exact bytes count, the fixture's server where a meaningful reply is needed.
 */
#include "app/api/doubt_client.h"

#include <gmock/gmock.h>

#include "app/api/network_helper.h"
#include "tests/app/api/api_fixture.h"
#include "tests/platform/http/raw_http_server.h"

namespace app {
namespace {

using testing::ApiFixture;

class DoubtClientTest : public ApiFixture {};

TEST_F(DoubtClientTest, SendsOnlyTheServicesTwoHeaders) {
  testing_support::RawHttpServer raw("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
  signIn("tok-1001", "1001");
  // Has to be set before the first request, because the client keeps the base it finds then.
  config().baseUrl = raw.url("/api/");
  wait(NetworkHelper::doubtClient().request("post/doubtnut_view_answer", {{"parent_id", "p-77"}, {"question_id", "q-5002"}}));
  const std::string wire = raw.request();
  EXPECT_THAT(wire, ::testing::StartsWith("POST /api/post/doubtnut_view_answer HTTP/1.1\r\n"));
  EXPECT_THAT(wire, ::testing::HasSubstr("\r\nx-auth-token: sample-doubt-token\r\npackage_name: "));
  // The line break in front ties each name to the start of a header line, so the same word inside
  // a value would not count.
  for (const char* header : {"Authorization", "User-ID", "ios_token", "Auth-Key"})
    EXPECT_THAT(wire, ::testing::Not(::testing::HasSubstr(std::string("\r\n") + header))) << header;
  EXPECT_THAT(wire, ::testing::HasSubstr("name=\"question_id\"\r\n\r\nq-5002\r\n"));
}

TEST_F(DoubtClientTest, KeepsTheBaseOfItsFirstRequest) {
  auto& doubts = NetworkHelper::doubtClient();
  const auto first = wait(doubts.request("post/doubtnut_ask", {{"image_url", "http://img.test/q.png"}}));
  EXPECT_EQ((*first.json)["data"]["question_image"], "http://img.test/q.png");
  // The new base leads to another port and path, so the next request gets its reply only by still
  // going to the first one's base.
  config().baseUrl = "http://127.0.0.1:1/other-institute/";
  const auto second = wait(doubts.request("post/doubtnut_update_views", {{"view_id", "v-9001"}, {"engage_time", "12"}, {"video_time", "30"}}));
  EXPECT_EQ((*second.json)["message"], "Views updated");
  EXPECT_EQ(DoubtClient::baseUrl(), server.apiBaseUrl());
}

TEST_F(DoubtClientTest, TheAnswersVideoLiesOnTheServerThatAnswered) {
  const auto answer = wait(NetworkHelper::doubtClient().request("post/doubtnut_view_answer", {{"parent_id", "p-77"}, {"question_id", "q-5002"}}));
  const auto& data = (*answer.json)["data"];
  EXPECT_EQ(data["video_url_prefix"].get<std::string>() + data["answer_video"].get<std::string>(),
            server.rootUrl() + "media/answers/q-5002.mp4");
}

}  // namespace
}  // namespace app
