/*
 * The events of the app category bloc: one loads the list and the stored choice, the other saves a
 * new choice.
 */
#pragma once

#include <variant>
#include <vector>

#include "app/models/home/app_category_data.h"

namespace app {

struct LoadAppCategories {
  bool operator==(const LoadAppCategories&) const = default;
};
struct UpdateUserAppCategory {
  // The whole choice, not just the changes: it is sent and stored as it stands.
  std::vector<AppCategoryData> categories;  // the new choice
  bool operator==(const UpdateUserAppCategory&) const = default;
};

using AppCategoryEvent = std::variant<LoadAppCategories, UpdateUserAppCategory>;

}  // namespace app
