#pragma once

#include <memory>
#include <string>

#include "engine/views/stateful_view.h"

namespace app {

// The Courses tab of a combo course: the courses inside it, each opening in the combo page's
// place without its Overview tab.
class SubFolderCoursesScreen final : public engine::StatefulView {
 public:
  SubFolderCoursesScreen(std::string courseId, std::string itemType) : courseId(std::move(courseId)), itemType(std::move(itemType)) {}
  std::string courseId;
  std::string itemType;  // the request sends "10" whatever it is
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
