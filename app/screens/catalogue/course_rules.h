#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "app/models/catalogue/all_course_data.h"

namespace app::catalogue {

// A course belongs to category C when its `exam_category` holds commas and one part, untrimmed,
// is exactly C; without a comma, when the whole equals C ignoring letter case. A category that
// is not text fails the list (models::JsonReadError).
bool inCategory(const models::AllCourseData& course, const std::string& category);

// The stored-category tabs list a course whose category text contains C anywhere, case counting.
bool categoryMentions(const models::AllCourseData& course, const std::string& category);

// The push topic of a listed course: bought ones by the text test of `is_paid`.
std::string courseTopic(const models::AllCourseData& course);

// A screen's topic names in the order first seen, each once; stored whole as it grows.
class TopicSet {
 public:
  // Adds the names and stores the set under `key`.
  void addAll(const std::vector<std::string>& topics, const std::string& key);
  const std::vector<std::string>& topics() const { return topics_; }

 private:
  std::vector<std::string> topics_;
  // Lists run to thousands of courses: membership must not scan the list.
  std::unordered_set<std::string> seen_;
};

}  // namespace app::catalogue
