#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/json_read.h"
#include "app/models/test_maker/test_maker_records.h"
#include "app/models/tests/test_title_data.h"
#include "engine/views/stateful_view.h"

namespace app {

// The test maker's last step: how many questions from each chosen section and the time limit;
// Submit opens the practice test in the test screen, which has the questions drawn.
class TestMakerConfigurationInputScreen final : public engine::StatefulView {
 public:
  TestMakerConfigurationInputScreen(std::vector<models::TestMakerSectionData> sections, std::string testSeriesId)
      : sections(std::move(sections)), testSeriesId(std::move(testSeriesId)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  std::vector<models::TestMakerSectionData> sections;  // in ticking order
  std::string testSeriesId;                            // the chosen ids joined with ","
};

namespace test_maker {

inline constexpr std::int64_t kMaxQuestionsPerSection = 50;

// The section's `max_questions` limited to 50; 50 when it is not a whole number (the server
// then decides what the section can give).
std::int64_t sectionCap(const models::TestMakerSectionData& section);

// The live check of a count as typed: blank counts as 0; none when it is fine.
std::optional<std::string> countMessage(const std::string& text, std::int64_t cap);
// Submit's check of a count: blank, not a number or below 1 are refused too.
std::optional<std::string> submittedCountMessage(const std::string& text, std::int64_t cap);
// The time limit in whole minutes as typed (trimmed), when it is a positive whole number.
std::optional<std::string> timeLimitMinutes(const std::string& text);

// What Submit hands to the test screen.
struct CustomTest {
  models::TestTitleData testTitleData;
  models::Json generationBody;  // test_series_id, test_sections, total_time
};
// `counts` are valid whole numbers, one per section in the sections' order.
CustomTest makeCustomTest(const std::vector<models::TestMakerSectionData>& sections, const std::vector<std::int64_t>& counts,
                          const std::string& testSeriesId, const std::string& minutes,
                          std::chrono::system_clock::time_point now);

}  // namespace test_maker

}  // namespace app
