#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/views/stateful_view.h"

// The folder-level catalogue's list screens. Each shows only the outcome of its own latest
// request to the app-wide FolderLevelCoursesBloc.
namespace app {

struct FolderLevelCoursesOptions {
  std::string parentId = "-1";         // the folder listed; "-1" the top level
  std::string initialParentId = "-1";  // going back stops here
  std::string currentFolderId = "-1";  // the folder just left by going back
  std::string upperFolderId = "-1";    // the folder holding `parentId`, when known
  std::optional<std::string> title{};
  bool showTitle = true;
  bool showAppBar = true;
};

// Browsing by folder. Back climbs one folder at a time, in place, to the starting folder.
class FolderLevelCoursesScreen final : public engine::StatefulView, public FolderLevelCoursesOptions {
 public:
  explicit FolderLevelCoursesScreen(FolderLevelCoursesOptions options);
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The free folder-level courses.
class FreeFolderCoursesScreen final : public engine::StatefulView {
 public:
  explicit FreeFolderCoursesScreen(std::string title = "Special Courses") : title(std::move(title)) {}
  std::string title;
  std::unique_ptr<engine::StateBase> createState() const override;
};

struct FilterFolderCoursesOptions {
  std::string examId;
  std::optional<std::string> title{};
  bool showAppBar = true;
  bool keepAlive = true;
  bool showTitle = true;
};

// The folder-level courses of one exam category.
class FilterFolderCoursesScreen final : public engine::StatefulView, public FilterFolderCoursesOptions {
 public:
  explicit FilterFolderCoursesScreen(FilterFolderCoursesOptions options);
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The exam-filtered folder-course list from the top, titled, its app bar showing the title and
// kept alive in tabs: opened by folder-filter tiles.
engine::ViewRef filterFolderCoursesScreen(const std::string& examId, const std::string& title);

// "All Batches" and one tab per folder-course category.
class CategoryWiseFolderCoursesScreen final : public engine::StatefulView {
 public:
  explicit CategoryWiseFolderCoursesScreen(std::string title = "Category Wise Courses") : title(std::move(title)) {}
  std::string title;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
