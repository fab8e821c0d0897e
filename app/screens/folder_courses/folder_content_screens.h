#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/models/catalogue/all_course_data.h"
#include "engine/core/future.h"
#include "engine/views/build_context.h"
#include "engine/views/stateful_view.h"

namespace app {

// The kinds a sub-folder list can be kept to; each sends its type value.
enum class FolderContentType { pdf, test, video };
std::string typeValue(FolderContentType type);

// The first level of a course's content (the Content tab, or a VOD tab for another course),
// paged and searchable, with its own bloc.
class FolderLevelCourseContentScreen final : public engine::StatefulView {
 public:
  FolderLevelCourseContentScreen(models::AllCourseData course, std::optional<std::string> vodCourseId, std::string pageKey);
  models::AllCourseData course;
  std::optional<std::string> vodCourseId;
  std::unique_ptr<engine::StateBase> createState() const override;
};

struct SubFolderContentOptions {
  bool showAppBar = true;
  std::string folderId;
  std::string courseId;
  models::AllCourseData course;
  std::optional<FolderContentType> type{};
};

// One folder's list on the app-wide SubFolderContentBloc. Going up replaces it by its parent
// folder's list, or closes it under the course's root.
class SubFolderContentScreen final : public engine::StatefulView, public SubFolderContentOptions {
 public:
  explicit SubFolderContentScreen(SubFolderContentOptions options);
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The sub-folder screen's back rule: true lets the screen close.
engine::Future<bool> handleBackNavigation(engine::BuildContext& context, std::string courseId, models::AllCourseData course,
                                          std::string folderId);

}  // namespace app
