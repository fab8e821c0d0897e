#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/models/content/dynamic_notes_records.h"

namespace app {

// The states of the category level and of the notes level. The notes-level ones name their
// category, so that each tab shows only its own; a category of none is the category level.
struct DynamicNotesInitial {
  bool operator==(const DynamicNotesInitial&) const = default;
};
struct DynamicNotesLoading {
  std::optional<std::string> category;
  bool operator==(const DynamicNotesLoading&) const = default;
};
struct DynamicNotesCategoriesLoaded {
  std::vector<models::DynamicNotesCategoryDataModel> list;
  bool operator==(const DynamicNotesCategoriesLoaded&) const = default;
};
struct NoDynamicNotesCategories {
  bool operator==(const NoDynamicNotesCategories&) const = default;
};
struct DynamicNotesLoaded {
  std::string category;
  std::vector<models::DynamicNotesDataModel> list;
  bool operator==(const DynamicNotesLoaded&) const = default;
};
struct NoDynamicNotes {
  std::string category;
  bool operator==(const NoDynamicNotes&) const = default;
};
struct DynamicNotesError {
  std::optional<std::string> category;
  std::string message;
  bool operator==(const DynamicNotesError&) const = default;
};

using DynamicNotesState = std::variant<DynamicNotesInitial, DynamicNotesLoading, DynamicNotesCategoriesLoaded, NoDynamicNotesCategories,
                                       DynamicNotesLoaded, NoDynamicNotes, DynamicNotesError>;

}  // namespace app
