/*
 * Fetches a quiz's questions in the background and pushes the attempt page when there are some.
 */
#include "app/helpers/quiz_helper.h"

#include <nlohmann/json.hpp>

#include "app/api/network_helper.h"
#include "app/helpers/logging.h"
#include "app/helpers/page_route.h"
#include "app/screens/quiz/quiz_questions_page.h"

namespace app {

namespace {

engine::Future<void> loadAndOpen(engine::BuildContext& context, std::string quizId, std::string title) {
  models::Json query{{"start", "-1"}, {"quizid", quizId}};
  std::vector<models::QuizQuestionsData> questions;
  try {
    questions = co_await NetworkHelper().getQuizQuestions(std::move(query));
  } catch (const std::exception& e) {
    dLog(std::string("openQuiz - ") + e.what());
    co_return;
  }
  // The page that asked may have been closed during the request, so `context` is checked before it
  // is used again.
  if (questions.empty() || !context.mounted()) co_return;
  moveTo(context, std::make_shared<QuizQuestionsPage>(std::move(questions), std::move(title), std::nullopt, true, quizId));
}

}  // namespace

void QuizHelper::openQuiz(engine::BuildContext& context, std::string quizId, std::string title) {
  // `detach` lets the caller go on at once; request errors are logged inside the coroutine.
  loadAndOpen(context, std::move(quizId), std::move(title)).detach();
}

}  // namespace app
