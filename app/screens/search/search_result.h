#pragma once

#include "app/blocs/search/search_state.h"
#include "engine/views/stateless_view.h"

namespace app {

// The page of one result group: its items, each with the card the app uses for its kind, in a
// scrolling list on a white page.
class SearchResult final : public engine::StatelessView {
 public:
  explicit SearchResult(SearchResultItems items) : items(std::move(items)) {}
  SearchResultItems items;
  engine::ViewRef build(engine::BuildContext& context) const override;
  bool operator==(const SearchResult& other) const { return items == other.items; }

 private:
  engine::ViewRef searchItem(engine::BuildContext& context) const;
};

}  // namespace app
