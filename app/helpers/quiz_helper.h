#pragma once

#include <string>

#include "engine/core/future.h"
#include "engine/views/build_context.h"

namespace app {

// The one way to open a quiz by id from a content list or a player.
class QuizHelper {
 public:
  // Asks for the quiz's questions and opens the attempt titled `title`; a failed request or a
  // quiz without questions opens nothing and says nothing. Nobody waits for it.
  static void openQuiz(engine::BuildContext& context, std::string quizId, std::string title);
};

}  // namespace app
