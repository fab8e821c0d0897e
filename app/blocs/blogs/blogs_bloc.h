#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/api/network_helper.h"
#include "app/models/content/social_records.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

struct LoadBlogs {
  std::string start;  // decimal text: "0", then the number of blogs held
  bool operator==(const LoadBlogs&) const = default;
};
using BlogsEvent = std::variant<LoadBlogs>;

struct BlogsInitial {
  bool operator==(const BlogsInitial&) const = default;
};
struct BlogsLoading {
  std::vector<models::BlogData> list;  // what is held so far
  bool firstFetch = false;
  bool operator==(const BlogsLoading&) const = default;
};
struct BlogsLoaded {
  std::vector<models::BlogData> list;  // every page so far
  bool operator==(const BlogsLoaded&) const = default;
};
struct BlogsNoData {
  bool operator==(const BlogsNoData&) const = default;
};
struct AllBlogsDataLoaded {
  bool operator==(const AllBlogsDataLoaded&) const = default;
};
struct BlogsError {
  std::string message;
  bool operator==(const BlogsError&) const = default;
};
using BlogsState = std::variant<BlogsInitial, BlogsLoading, BlogsLoaded, BlogsNoData, AllBlogsDataLoaded, BlogsError>;

// The app-wide bloc of the blogs, page by page. Its running offset counts the blogs received
// since the screen last reset it; the end is known only from an empty page.
class BlogsBloc : public engine::Bloc<BlogsEvent, BlogsState> {
 public:
  explicit BlogsBloc(NetworkHelper network);

  int offset() const { return offset_; }
  void resetOffset() { offset_ = 0; }

 private:
  engine::Future<void> _loadBlogs(LoadBlogs event, engine::Emitter<BlogsState>& emit);

  NetworkHelper network_;
  int offset_ = 0;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::BlogsEvent, app::BlogsState);
ENGINE_BLOC_PROVIDER_EXTERN(app::BlogsBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::BlogsBloc);
