#pragma once

#include <memory>
#include <string>

#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// "All Batches": the stored list first, then the network's; the device leaves the topics of the
// list shown before and takes those of this one.
class AllCourses final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The stored courses whose category text contains `category`; it fetches nothing.
class CategoryCourses final : public engine::StatelessView {
 public:
  explicit CategoryCourses(std::string category) : category(std::move(category)) {}
  std::string category;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

struct MyCoursesOptions {
  bool showAppBar = true;
  std::string title = "My Courses";
};

// The student's bought courses, on the edition's own base.
class MyCourses final : public engine::StatefulView, public MyCoursesOptions {
 public:
  explicit MyCourses(MyCoursesOptions options = {}) : MyCoursesOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The free courses of the paid kind, under an app bar with `title`.
class FreePaidCourse final : public engine::StatefulView {
 public:
  explicit FreePaidCourse(std::string title) : title(std::move(title)) {}
  std::string title;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// "Batches": the student's courses, all courses and one tab per stored category.
class PaidCourses final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
