#pragma once

#include <memory>
#include <string>

#include "engine/views/stateful_view.h"
#include "engine/widgets/text_input.h"

namespace app {

struct FolderContentSearchBarOptions {
  std::string courseId;
  std::string parentId;
  bool firstLevel = false;  // searches through the nearest FolderInitialContentBloc, else SubFolderContentBloc
  engine::TextEditingController* controller = nullptr;  // none: the bar keeps its own
};

// The search field of a folder course's lists, when the configuration switches it on: a search
// 700 ms after the third typed character, at once on the search key; clearing shows the list.
class FolderCourseContentBasedSearchBar final : public engine::StatefulView, public FolderContentSearchBarOptions {
 public:
  explicit FolderCourseContentBasedSearchBar(FolderContentSearchBarOptions options)
      : FolderContentSearchBarOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
