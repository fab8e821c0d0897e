#pragma once

#include <functional>

#include "app/blocs/search/search_state.h"
#include "engine/views/stateless_view.h"

namespace app {

// The page of one result group: its items, each with the card the app uses for its kind, in a
// scrolling list on a white page.
class SearchResult final : public engine::StatelessView {
 public:
  using TestSeriesTap = std::function<void(engine::BuildContext&, const models::TestSeriesData&)>;
  explicit SearchResult(SearchResultItems items, TestSeriesTap onTestSeriesTap = {})
      : items(std::move(items)), onTestSeriesTap(std::move(onTestSeriesTap)) {}
  SearchResultItems items;
  // A tap anywhere on a test-series card; the series is opened directly when not set.
  TestSeriesTap onTestSeriesTap;
  engine::ViewRef build(engine::BuildContext& context) const override;
  bool operator==(const SearchResult& other) const { return items == other.items; }

 private:
  engine::ViewRef searchItem(engine::BuildContext& context) const;
};

}  // namespace app
