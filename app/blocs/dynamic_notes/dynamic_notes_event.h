/*
 * The requests the notes bloc accepts: one for the categories, one for a single category's notes.
 */
#pragma once

#include <string>
#include <variant>

namespace app {

struct LoadDynamicNotesCategories {
  bool operator==(const LoadDynamicNotesCategories&) const = default;
};
struct LoadDynamicNotes {
  // Goes into the query and comes back in each state that answers this event.
  std::string category;
  std::string start;  // "-1": notes lists are not paged
  bool operator==(const LoadDynamicNotes&) const = default;
};

using DynamicNotesEvent = std::variant<LoadDynamicNotesCategories, LoadDynamicNotes>;

}  // namespace app
