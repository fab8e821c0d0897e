#pragma once

#include "app/models/catalogue/featured_class_data.h"
#include "app/models/home/quick_link_data.h"
#include "engine/views/stateless_view.h"

namespace app {

// The common quick-link card: the picture over the title and a full-width "View" button, the
// only part that opens the link.
class QuickLinkCard final : public engine::StatelessView {
 public:
  explicit QuickLinkCard(QuickLinkData item) : item(std::move(item)) {}
  QuickLinkData item;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// Editions 417 and 419: the picture beside the title, the whole card opening the link.
class SaldremontQuickLinksCard final : public engine::StatelessView {
 public:
  explicit SaldremontQuickLinksCard(QuickLinkData item) : item(std::move(item)) {}
  QuickLinkData item;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

class RembroviQuickLinksCard final : public engine::StatelessView {
 public:
  explicit RembroviQuickLinksCard(QuickLinkData item) : item(std::move(item)) {}
  QuickLinkData item;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The common featured-video card: thumbnail at the left, title and a "Watch" button, the only
// part that plays the video.
class YoutubeCard final : public engine::StatelessView {
 public:
  explicit YoutubeCard(models::FeaturedClassData item) : item(std::move(item)) {}
  models::FeaturedClassData item;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// Editions 417 and 419: thumbnail beside the title, the whole card playing the video.
class SaldremontYoutubeCard final : public engine::StatelessView {
 public:
  explicit SaldremontYoutubeCard(models::FeaturedClassData item) : item(std::move(item)) {}
  models::FeaturedClassData item;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

class RembroviYoutubeCard final : public engine::StatelessView {
 public:
  explicit RembroviYoutubeCard(models::FeaturedClassData item) : item(std::move(item)) {}
  models::FeaturedClassData item;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The edition's card for one item.
engine::ViewRef getQuickLinksCard(QuickLinkData item);
engine::ViewRef getFeaturedVideoCard(models::FeaturedClassData item);

}  // namespace app
