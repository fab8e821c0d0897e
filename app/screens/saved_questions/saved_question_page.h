#pragma once

#include <functional>
#include <string>

#include "app/screens/saved_questions/saved_questions_screen.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// Practice through the saved questions one at a time: the first option tapped is marked right
// or wrong with the correct one and the solution; nothing is scored or sent.
class SavedQuestionPage final : public engine::StatefulView {
 public:
  SavedQuestionPage(SavedQuestionList questions, int startIndex) : questions(std::move(questions)), startIndex(startIndex) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  SavedQuestionList questions;  // the list screen's own list
  int startIndex;
};

class SavedQuestionOptionCard final : public engine::StatelessView {
 public:
  SavedQuestionOptionCard(engine::ViewRef child, std::function<void()> onTap, std::string status, bool isCorrect)
      : child(std::move(child)), onTap(std::move(onTap)), status(std::move(status)), isCorrect(isCorrect) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  engine::ViewRef child;
  std::function<void()> onTap;
  std::string status;  // "1" chosen and correct, "2" chosen and wrong, "0" otherwise
  bool isCorrect;
};

// The answer as the page marks it: one whole number, or none when the answer is anything else
// (several options, blank), which leaves the question unmarked.
std::optional<int> markableAnswer(const std::string& answer);

}  // namespace app
