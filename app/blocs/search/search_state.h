#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "app/models/search/search_response_model.h"
#include "engine/core/large_list.h"

namespace app {

// What one result group lists; the kind follows from which list it holds.
enum class SearchType { course, testSeries, product, folderCourse, docs };

struct CourseItems {
  engine::LargeList<models::AllCourseData> list;
  bool operator==(const CourseItems&) const = default;
};
struct TestSeriesItems {
  std::vector<models::TestSeriesData> list;
  bool operator==(const TestSeriesItems&) const = default;
};
struct ProductItems {
  std::vector<models::SearchProductModel> list;
  bool operator==(const ProductItems&) const = default;
};
struct FolderCourseItems {
  engine::LargeList<models::AllCourseData> list;
  bool operator==(const FolderCourseItems&) const = default;
};
struct DocItems {
  std::vector<models::Notes2Pdfdata> list;
  bool operator==(const DocItems&) const = default;
};

// The items of one group and the course card's expiry display flag ("1" shows the expiry).
struct SearchResultItems {
  std::variant<CourseItems, TestSeriesItems, ProductItems, FolderCourseItems, DocItems> items;
  std::string expiryFlag = "0";

  SearchType type() const;
  std::size_t size() const;
  bool operator==(const SearchResultItems&) const = default;
};

// One result group: its items, how many there are and its title.
struct SearchExpansionTileData {
  SearchResultItems body;
  int resultCount = 0;
  std::string title;
  bool operator==(const SearchExpansionTileData&) const = default;
};

struct SearchInitial {
  bool operator==(const SearchInitial&) const = default;
};
struct Searching {
  bool operator==(const Searching&) const = default;
};
// The reply and the five groups in their fixed order, empty ones included.
struct SearchLoaded {
  models::SearchResponseModel response;
  std::vector<SearchExpansionTileData> groups;
  bool operator==(const SearchLoaded&) const = default;
};
struct SearchError {
  std::string message;
  bool operator==(const SearchError&) const = default;
};

using SearchState = std::variant<SearchInitial, Searching, SearchLoaded, SearchError>;

}  // namespace app
