/*
 * Checks quiz questions and the rank reply against the JSON the app exchanges. The helpers build a
 * complete question and wrap a list of them in a reply, and each failure case then breaks one
 * value of that good data. Reading is all or nothing: a single bad value raises JsonReadError for
 * the whole reply.
 */
#include "app/models/quiz/quiz_questions_data.h"

#include <gtest/gtest.h>

#include "app/models/json.h"

namespace app::models {
namespace {

Json question(std::string id) {
  Json row{{"id", id}, {"quiz_id", "901"}, {"question", "<p>2 + 2?</p>"}};
  // Option n holds n + 1, so options 1 to 4 read "2" to "5" and option 5 is empty. The answer "3"
  // therefore points at the text "4".
  for (int n = 1; n <= 5; ++n) row["option_" + std::to_string(n)] = n == 5 ? "" : std::to_string(n + 1);
  // Json keeps keys in the order they are added, and the comparison with toJson() further down is
  // sensitive to it, so the order of these keys matters.
  row.update(Json{{"answer", "3"}, {"solution_heading", ""}, {"solution_text", "<p>4</p>"}, {"solution_image", ""},
                  {"solution_video", ""}, {"correct_score", "2"}, {"negative_score", "1"}, {"difficulty_level", "1"},
                  {"question_image", ""}});
  for (int n = 1; n <= 5; ++n) row["option_image_" + std::to_string(n)] = "";
  return row;
}

Json questionsReply(Json list) { return Json{{"status", 200}, {"message", "Success"}, {"data", std::move(list)}, {"total", 2}}; }

TEST(QuizQuestionsDataTest, ReadsEveryKeyAsTextAndCopiesAnAnswerWithoutChangingTheQuestion) {
  const auto reply = QuizQuestionsResponse::fromJson(questionsReply(Json::array({question("1"), question("2")})));
  ASSERT_EQ(reply.data.size(), 2u);
  const auto& first = reply.data[0];
  EXPECT_EQ(first.option5, "") << "an empty option is accepted: it is an image";
  EXPECT_EQ(first.optionText(3), "4");
  EXPECT_TRUE(first.selectedOption.empty());
  // copyWith takes the option's number and keeps it as text; the original must stay unanswered.
  const auto answered = first.copyWith(3);
  EXPECT_EQ(answered.selectedOption, "3");
  EXPECT_TRUE(first.selectedOption.empty());
  EXPECT_FALSE(answered.toJson().contains("selectedOption")) << "the answer never travels";
  EXPECT_EQ(answered.toJson(), question("1"));
  // rfind with position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(first.toString().rfind("QuizQuestionsData(id: 1, quizId: 901, question: <p>2 + 2?</p>, option1: 2", 0), 0u);
  EXPECT_EQ(first.toString().find("selectedOption"), std::string::npos);
}

TEST(QuizQuestionsDataTest, OneBadQuestionFailsTheWholeList) {
  const std::pair<const char*, Json> bad[] = {{"option_5", nullptr}, {"answer", 3}, {"correct_score", 2}};
  for (const auto& [key, value] : bad) {
    SCOPED_TRACE(key);
    Json broken = question("2");
    broken[key] = value;
    // The good question comes first, so the error shows that a bad one is not just skipped.
    EXPECT_THROW(QuizQuestionsResponse::fromJson(questionsReply(Json::array({question("1"), broken}))), JsonReadError);
  }
}

TEST(QuizRankTest, TheRankReplysMessageIsANumberAndItsFiguresWholeNumbers) {
  Json reply{{"status", 200}, {"message", 1}, {"data", {{"rank", 3}, {"total", 25}, {"full_scorers", 2}}}};
  const auto rank = QuizRankResponse::fromJson(reply);
  EXPECT_EQ(rank.data, (QuizRankData{3, 25, 2}));
  EXPECT_EQ(rank.data.toJson().dump(), R"({"rank":3,"total":25,"full_scorers":2})");
  // Each failure starts from its own copy of the good reply, so only one value is wrong at a time.
  Json textMessage = reply;
  textMessage["message"] = "Success";
  EXPECT_THROW(QuizRankResponse::fromJson(textMessage), JsonReadError);
  Json textRank = reply;
  textRank["data"]["rank"] = "3";
  EXPECT_THROW(QuizRankResponse::fromJson(textRank), JsonReadError);
}

}  // namespace
}  // namespace app::models
