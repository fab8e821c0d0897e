#pragma once

#include <string>

#include "app/models/content/social_records.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// The institute's blogs, a page at a time: the next page is asked for when the list is scrolled to
// its very end. Opening the screen starts again from the first page.
class Blogs final : public engine::StatefulView {
 public:
  explicit Blogs(std::string title) : title(std::move(title)) {}
  std::string title;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// One blog: picture, title and age; a tap opens the article in the in-app web page. A blog
// whose title, picture or date is no text is not drawn.
class BlogCard final : public engine::StatelessView {
 public:
  explicit BlogCard(models::BlogData blog) : blog(std::move(blog)) {}
  models::BlogData blog;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
