/*
 * The states of the app category bloc. A load goes from LoadingAppCategories to the loaded, empty
 * or error state; an update goes straight to UserAppCategoryUpdated or the error.
 */
#pragma once

#include <variant>
#include <vector>

#include "app/models/home/app_category_data.h"

namespace app {

struct AppCategoryInitial {
  bool operator==(const AppCategoryInitial&) const = default;
};
struct LoadingAppCategories {
  bool operator==(const LoadingAppCategories&) const = default;
};
// Emitted only with at least one category; `selected` comes from the device and is not checked
// against the list.
struct AppCategoriesLoaded {
  std::vector<AppCategoryData> categories;  // in the reply's order
  std::vector<AppCategoryData> selected;    // the stored choice
  bool operator==(const AppCategoriesLoaded&) const = default;
};
struct NoAppCategories {
  bool operator==(const NoAppCategories&) const = default;
};
// Holds just the new choice, not the full list of categories.
struct UserAppCategoryUpdated {
  std::vector<AppCategoryData> categories;
  bool operator==(const UserAppCategoryUpdated&) const = default;
};
// Shared by failed loads and failed updates; the reason goes only to the log.
struct AppCategoriesError {
  bool operator==(const AppCategoriesError&) const = default;
};

using AppCategoryState = std::variant<AppCategoryInitial, LoadingAppCategories, AppCategoriesLoaded, NoAppCategories,
                                      UserAppCategoryUpdated, AppCategoriesError>;

}  // namespace app
