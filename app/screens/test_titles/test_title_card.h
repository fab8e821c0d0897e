#pragma once

#include <optional>
#include <string>

#include "app/models/tests/test_title_data.h"
#include "engine/views/stateful_view.h"

namespace app {

// One objective test of a series: its figures, whether it can be taken now, and Attempt,
// Reattempt or View Result; a locked test (not free, series not bought) shows a lock. A start
// runs as long as the card does.
class TestTitleCard final : public engine::StatefulView {
 public:
  TestTitleCard(std::string image, models::TestTitleData test, bool isPurchased, std::string subjectId, std::string testSeriesId)
      : image(std::move(image)), test(std::move(test)), isPurchased(isPurchased), subjectId(std::move(subjectId)), testSeriesId(std::move(testSeriesId)) {}
  std::unique_ptr<engine::StateBase> createState() const override;

  std::string image;  // handed to the start as the test's thumbnail
  models::TestTitleData test;
  bool isPurchased;
  std::string subjectId;
  std::string testSeriesId;

  // The minutes shown: a "+"-joined time is summed (a part that is no whole number counts 0);
  // any other time is shown as it came.
  static std::string minutesOf(const std::string& time);
  // "Remaining attempt: N" for a whole number N of 0 or more, else none.
  static std::optional<std::string> remainingAttemptLine(const models::TestTitleData& test);

  // What the card offers, by its window message and flags.
  struct Actions {
    bool locked = false;
    bool reattempt = false;
    bool viewResult = false;
    bool attempt = false;
    bool pdf = false;
  };
  static Actions actionsFor(const models::TestTitleData& test, bool isPurchased, const std::string& windowMessage);
};

// The three figures of a test card, each with its picture: minutes, questions and marks.
engine::ViewRef testFigures(const std::string& minutes, const std::string& questions, const std::string& marks);
// The grey lock over a locked card.
engine::ViewRef lockedCard(engine::ViewRef card);

}  // namespace app
