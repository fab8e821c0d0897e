#pragma once

#include <optional>
#include <string>

#include "app/models/content/social_records.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// The institute's posts: a page of its own (a title given) or, with a blank title, a course's tab
// without a frame. Loads once when created.
class Feed final : public engine::StatefulView {
 public:
  Feed(std::optional<std::string> title, std::string courseId, bool showAppBar)
      : title(std::move(title)), courseId(std::move(courseId)), showAppBar(showAppBar) {}
  std::optional<std::string> title;
  std::string courseId;  // "" the home's feed, "-1" the drawer's
  bool showAppBar;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// One post: picture, title, HTML body and its age, with the share picture when sharing is on. A
// tap opens what the post points to.
class FeedCard final : public engine::StatelessView {
 public:
  FeedCard(models::FeedData post, bool sharing) : post(std::move(post)), sharing(sharing) {}
  models::FeedData post;
  bool sharing;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// What a post's share picture offers: the app's invitation, nothing of the post itself.
std::string feedShareText();

// What a tap on a post opens; none for the kinds that open nothing here (or outside the app).
engine::ViewRef feedPostTarget(const models::FeedData& post);

}  // namespace app
