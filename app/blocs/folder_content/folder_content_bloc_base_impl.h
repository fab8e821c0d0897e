/*
 * Runs the paging, search and refresh of a content list for any set of event and state types. A
 * load with `start` 0 or -1 empties the kept items and begins anew; another `start` appends to
 * them. Search and refresh only read the kept data, so the list survives both. The watch history
 * is looked up by the first item's course, so it can be read only once items are there.
 */
#pragma once

// The bodies of FolderContentBlocBase, included by the two content-list blocs' sources, which
// instantiate it for their own types.
#include <exception>

#include "app/blocs/folder_content/folder_content_bloc_base.h"
#include "app/helpers/error_text.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

namespace app {

namespace folder_content {

// Each entry goes out under its own key and as text, so a screen can add a filter without a change
// here.
inline models::Json queryJson(const FolderQuery& query) {
  models::Json json = models::Json::object();
  for (const auto& [key, value] : query) json[key] = value;
  return json;
}

// `start` as a whole number; absent or not a number reads as 0.
inline int startOf(const FolderQuery& query) {
  const auto found = query.find("start");
  if (found == query.end()) return 0;
  try {
    std::size_t used = 0;
    const int start = std::stoi(found->second, &used);
    // stoi stops at the first character that is no digit: "20x" gives 20 with 2 of 3 characters
    // used, so it reads as 0.
    return used == found->second.size() ? start : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace folder_content

template <class N>
FolderContentBlocBase<N>::FolderContentBlocBase(NetworkHelper network)
    : engine::Bloc<typename N::Event, State>(typename N::Initial{}), network_(std::move(network)) {
  // A new first page replaces one still on its way.
  this->template on<typename N::Load>([this](typename N::Load event, Emit& emit) { return load(std::move(event.query), emit); },
                                      engine::restartable());
  // Search and refresh are registered without `restartable`, which is given to the load event
  // alone.
  this->template on<typename N::Search>([this](typename N::Search event, Emit& emit) { return search(std::move(event.query), emit); });
  this->template on<typename N::Refresh>([this](typename N::Refresh, Emit& emit) { return refresh(emit); });
}

// Needs at least one kept item, as front() on an empty vector is undefined. The callers make sure:
// `load` has just inserted a non-empty page, the others return early on an empty list.
template <class N>
std::string FolderContentBlocBase<N>::firstCourseId() const {
  return models::textForm(items_.front().courseId);
}

// A snapshot by copy, so later pages do not change a state already sent. `count` is the number of
// all kept items, not of the last page.
template <class N>
FolderContentList FolderContentBlocBase<N>::kept(bool isSearch) const {
  return {.items = items_, .watchHistory = history_, .count = static_cast<int>(items_.size()), .hasMore = hasMore_,
          .isSearch = isSearch};
}

template <class N>
engine::Future<void> FolderContentBlocBase<N>::load(FolderQuery query, Emit& emit) {
  const int start = folder_content::startOf(query);
  // An absent or unreadable `start` reads as 0 and so also starts the list again.
  const bool firstPage = start == 0 || start == -1;
  if (firstPage) {
    emit(typename N::Loading{});
    items_.clear();
    history_.clear();
    hasMore_ = true;
  }
  // Past the last page there is neither a request nor a state. A first page gets by, having just
  // set the flag to true.
  if (!hasMore_) co_return;
  try {
    models::Json asked = folder_content::queryJson(query);
    auto result = co_await network_.getFolderLevelCoursesContent(asked);
    // A replaced load must stop here: the newer one has emptied the items, and this page would be
    // mixed into its list.
    if (emit.isDone()) co_return;
    if (!result || result->empty()) {
      if (firstPage) {
        emit(typename N::NoData{});
      } else {
        // Reached when the list's length is a multiple of the page size: 40 items give two full
        // pages, then an empty one that ends the paging.
        hasMore_ = false;
        emit(typename N::Loaded{kept()});
      }
      co_return;
    }
    // A page of 20 leaves the flag true; one of 7 clears it, and the next load returns at once.
    if (result->size() < kFolderContentPageSize) hasMore_ = false;
    items_.insert(items_.end(), std::make_move_iterator(result->begin()), std::make_move_iterator(result->end()));
    if (firstPage) {
      // Read for the first page only; later pages are sent with the history kept from it.
      auto history = co_await storage::LocalRepo::getPlayedVideos(firstCourseId());
      if (emit.isDone()) co_return;
      history_ = std::move(history);
    }
    emit(typename N::Loaded{kept()});
  } catch (...) {
    emit(typename N::Error{errorText(std::current_exception())});
  }
}

template <class N>
engine::Future<void> FolderContentBlocBase<N>::search(FolderQuery query, Emit& emit) {
  emit(typename N::Loading{});
  try {
    models::Json asked = folder_content::queryJson(query);
    auto result = co_await network_.getFolderLevelCoursesContent(asked);
    if (!result || result->empty()) {
      emit(typename N::NoData{});
      co_return;
    }
    FolderContentList found = kept(true);
    // Counted before the move below, after which the size of `result` can't be relied on.
    found.count = static_cast<int>(result->size());
    found.items = std::move(*result);
    emit(typename N::Loaded{std::move(found)});
  } catch (...) {
    emit(typename N::Error{errorText(std::current_exception())});
  }
}

template <class N>
engine::Future<void> FolderContentBlocBase<N>::refresh(Emit& emit) {
  emit(typename N::Loading{});
  // Nothing is requested from the network here, so an empty list can only be reported as no data.
  if (items_.empty()) {
    emit(typename N::NoData{});
    co_return;
  }
  // The fresh history is shown, not kept: a later page carries the kept one again.
  auto history = co_await storage::LocalRepo::getPlayedVideos(firstCourseId());
  FolderContentList shown = kept();
  shown.watchHistory = std::move(history);
  emit(typename N::Loaded{std::move(shown)});
}

}  // namespace app
