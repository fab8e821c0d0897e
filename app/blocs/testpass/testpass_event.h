/*
 * Asks for the categories, or passes on the whole text of the search box, whose length the bloc
 * measures.
 */
#pragma once

#include <string>
#include <variant>

namespace app {

struct LoadTestpassCategories {
  bool operator==(const LoadTestpassCategories&) const = default;
};
struct SearchTestpass {
  std::string text;
  bool operator==(const SearchTestpass&) const = default;
};

using TestpassEvent = std::variant<LoadTestpassCategories, SearchTestpass>;

}  // namespace app
