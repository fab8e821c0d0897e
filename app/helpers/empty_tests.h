#pragma once

#include <optional>
#include <string_view>

namespace app::UIHelper {

// "NOE": null or empty. A text of blanks only counts as empty.
bool isStringNOE(std::optional<std::string_view> text);

// Any collection with empty(), held directly, in an optional or behind a pointer (null counts
// as empty).
template <class Collection>
bool isListNOE(const Collection& collection) {
  if constexpr (requires { collection.has_value(); })
    return !collection.has_value() || collection->empty();
  else if constexpr (requires { collection == nullptr; })
    return collection == nullptr || collection->empty();
  else
    return collection.empty();
}

template <class Map>
bool isMapNOE(const Map& map) {
  return isListNOE(map);
}

}  // namespace app::UIHelper
