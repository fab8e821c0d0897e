/*
 * Checks how the watch history is read back from shared preferences. Raw text is stored under the
 * history key with store() and parsed by read(); a value that cannot be read in full gives an
 * empty list, while a valid one gives its entries in stored order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/helpers/logging.h"
#include "app/models/video/video_history_data.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_keys.h"
#include "tests/app/api/api_fixture.h"

namespace app {
namespace {

// One stored watch-history entry: a video item with only what its reader requires.
testing::Json historyEntry(std::string title, std::string folderWise) {
  testing::Json video{{"id", "31"}, {"Title", std::move(title)}, {"livestream_links", testing::Json::array()},
                      {"low_latency_enabled", false}, {"links", testing::Json::array()}};
  return {{"videoData", video},
          {"courseData", {{"id", "5"}, {"course_name", "Maths"}, {"folder_wise_course", std::move(folderWise)}}},
          {"timestamp", "2024-03-05T14:30:00.000"}};
}

class VideoHistoryTest : public testing::ApiFixture {
 protected:
  void store(std::string value) { wait(storage::LocalRepo::sharedPreferences().set(storage::keys::kVideoHistoryList, std::move(value))); }
  std::vector<models::VideoHistoryData> read() { return wait(storage::LocalRepo().getVideoHistory()); }
};

TEST_F(VideoHistoryTest, AbsentEmptyOrUnreadableValuesReadAsNoHistory) {
  EXPECT_TRUE(read().empty()) << "nothing stored";
  std::vector<std::string> logs;
  setLogSink([&](const std::string& line) { logs.push_back(line); });
  // The last value holds one good entry followed by the number 3: a single bad element drops the
  // whole history, not just itself.
  for (const std::string& value : std::vector<std::string>{"", "not json", R"({"videoData":{}})", R"([{"title":"no history object"}])",
                                  "[" + historyEntry("A", "1").dump() + ",3]"}) {
    store(value);
    EXPECT_TRUE(read().empty()) << value;
  }
  // The sink captures a local vector by reference, so it is reset before that vector goes out of
  // scope.
  setLogSink({});
  ASSERT_FALSE(logs.empty());
  // rfind with position 0 matches at the start of the line alone, so this is a prefix test.
  EXPECT_EQ(logs.back().rfind("Error parsing video history: ", 0), 0u) << logs.back();
}

TEST_F(VideoHistoryTest, EntriesAreReadInStoredOrder) {
  store(testing::Json::array({historyEntry("First", "1"), historyEntry("Second", "0")}).dump());
  const auto history = read();
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(models::asText(history[0].videoData.title.json()), "First");
  EXPECT_EQ(models::asText(history[1].videoData.title.json()), "Second");
}

}  // namespace
}  // namespace app
