#pragma once

#include <string>
#include <vector>

#include "app/models/home/app_category_data.h"
#include "engine/views/stateful_view.h"

namespace app {

// The app-category chooser: the institute's categories with a search, one chosen at a time,
// "Save", then the home starts afresh.
class AppCategoriesScreen final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The categories whose name, trimmed and lower-cased, holds the search text trimmed and
// lower-cased.
std::vector<AppCategoryData> matchingCategories(const std::vector<AppCategoryData>& categories, const std::string& search);

}  // namespace app
