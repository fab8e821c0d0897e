#pragma once

#include <memory>
#include <string>

#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// "Select Category": the stored course categories, one row each; a row opens its sub-categories.
class CategorizedCourses final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// One category's sub-categories: a plain page for one (or none), a tab page for more.
class CategorizedTab final : public engine::StatefulView {
 public:
  explicit CategorizedTab(std::string category) : category(std::move(category)) {}
  std::string category;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// A home tile's exam filter: as CategorizedTab, each list asking the back-end by sub-category.
class PC3FilterCourses final : public engine::StatefulView {
 public:
  explicit PC3FilterCourses(std::string exam) : exam(std::move(exam)) {}
  std::string exam;
  std::unique_ptr<engine::StateBase> createState() const override;
};

struct CategorizedAllCoursesOptions {
  std::string category;     // matched against the courses' categories
  std::string subCategory;  // sent as `exam_name` when `query` is on
  bool query = false;
};

// The courses of one category from its own request to the shared bloc; until that answers, the
// stored ones of the category (or the loading view).
class CategorizedAllCourses final : public engine::StatefulView, public CategorizedAllCoursesOptions {
 public:
  explicit CategorizedAllCourses(CategorizedAllCoursesOptions options) : CategorizedAllCoursesOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
