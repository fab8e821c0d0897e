/*
 * Defines the states of the category list and of the search. They share one variant, so a search
 * replaces the loaded categories and going back to them takes a new load.
 */
#pragma once

#include <string>
#include <variant>

#include "app/models/payments/test_pass_data.h"

namespace app {

struct TestpassInitial {
  bool operator==(const TestpassInitial&) const = default;
};
struct TestpassCategoriesLoading {
  bool operator==(const TestpassCategoriesLoading&) const = default;
};
// Here the reply's data is not empty, since an empty one is sent as TestpassCategoriesNoData.
struct TestpassCategoriesLoaded {
  models::TestPassResponse response;
  bool operator==(const TestpassCategoriesLoaded&) const = default;
};
struct TestpassCategoriesNoData {
  bool operator==(const TestpassCategoriesNoData&) const = default;
};
struct TestpassCategoriesError {
  std::string message;
  bool operator==(const TestpassCategoriesError&) const = default;
};
// The series of a search are to be listed in place of the categories.
struct TestpassSearchState {
  // Three characters or more, unchanged from the event; the bloc does not load the series itself.
  std::string text;
  bool operator==(const TestpassSearchState&) const = default;
};

using TestpassState = std::variant<TestpassInitial, TestpassCategoriesLoading, TestpassCategoriesLoaded,
                                   TestpassCategoriesNoData, TestpassCategoriesError, TestpassSearchState>;

}  // namespace app
