/*
 * Decides which courses a category list shows and gathers the push topics of the listed ones. The
 * two category tests differ in strictness: one compares whole names and throws on a value that is
 * not text, the other searches the value's text form for a substring. Topic names collect in
 * memory and go to local storage under the caller's key.
 */
#include "app/screens/catalogue/course_rules.h"

#include <cctype>

#include "app/helpers/notification_helper.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

namespace app::catalogue {

namespace {

std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

bool inCategory(const models::AllCourseData& course, const std::string& category) {
  const models::Json& value = course.examCategory.json();
  if (!value.is_string()) throw models::JsonReadError("\"exam_category\": expected text");
  const std::string& text = value.get_ref<const std::string&>();
  // "Maths, Physics" splits into "Maths" and " Physics", so "Maths" matches but "maths" and
  // "Physics" do not. A lone "maths" does match "Maths".
  if (text.find(',') == std::string::npos) return lowered(text) == lowered(category);
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    if (text.compare(start, comma == std::string::npos ? std::string::npos : comma - start, category) == 0) return true;
    if (comma == std::string::npos) return false;
    start = comma + 1;
  }
}

bool categoryMentions(const models::AllCourseData& course, const std::string& category) {
  return models::textForm(course.examCategory).find(category) != std::string::npos;
}

std::string courseTopic(const models::AllCourseData& course) {
  return NotificationHelper::courseTopic(models::textForm(course.courseSlug), models::textForm(course.isPaid));
}

void TopicSet::addAll(const std::vector<std::string>& topics, const std::string& key) {
  for (const auto& topic : topics)
    if (seen_.insert(topic).second) topics_.push_back(topic);
  // Runs even when no name was new, so a different `key` still receives the whole set.
  storage::LocalRepo::setSlugs(topics_, key);
}

}  // namespace app::catalogue
