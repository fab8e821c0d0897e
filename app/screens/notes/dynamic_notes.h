#pragma once

#include <string>

#include "engine/views/stateful_view.h"

namespace app {

// The notes by category: one tab per category, each listing its notes as notes cards. The
// categories are asked for once per opening.
class DynamicNotes final : public engine::StatefulView {
 public:
  explicit DynamicNotes(std::string title) : title(std::move(title)) {}
  std::string title;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// One category's tab page; it asks for its notes when it is first shown.
class DynamicNotesCategory final : public engine::StatefulView {
 public:
  explicit DynamicNotesCategory(std::string category) : category(std::move(category)) {}
  std::string category;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
