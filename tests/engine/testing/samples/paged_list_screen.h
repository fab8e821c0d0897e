#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/bloc/bloc.h"
#include "engine/core/future.h"
#include "engine/views/stateful_view.h"

namespace samples {

// A back-end stand-in: `total` items, served a page at a time after a delay.
class ItemRepository {
 public:
  explicit ItemRepository(int total) : total_(total) {}
  engine::Future<std::vector<std::string>> page(int start, int count);
  int requests() const { return requests_; }

 private:
  int total_;
  int requests_ = 0;
};

struct LoadFirstPage {};
struct LoadNextPage {};
using PagedListEvent = std::variant<LoadFirstPage, LoadNextPage>;

struct PagedListLoading {
  bool operator==(const PagedListLoading&) const = default;
};
struct PagedListLoaded {
  std::vector<std::string> items;
  bool hasMore = true;
  bool loadingMore = false;
  bool operator==(const PagedListLoaded&) const = default;
};
struct PagedListError {
  std::string message;
  bool operator==(const PagedListError&) const = default;
};
using PagedListState = std::variant<PagedListLoading, PagedListLoaded, PagedListError>;

class PagedListBloc : public engine::Bloc<PagedListEvent, PagedListState> {
 public:
  static constexpr int pageSize = 20;
  explicit PagedListBloc(ItemRepository& repository);

 private:
  ItemRepository& repository_;
};

// The list of items; reaching its end asks for the next page.
class PagedListPage : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace samples
