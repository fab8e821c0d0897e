#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/models/config/current_affairs_remote_config.h"
#include "app/models/content/current_affairs_records.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// The current-affairs page: the tabs the remote configuration switches on, in its order, under
// the title.
class CurrentAffairs final : public engine::StatefulView {
 public:
  explicit CurrentAffairs(std::string title) : title(std::move(title)) {}
  std::string title;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// One candidate tab: its position and its label with its page.
struct CurrentAffairSortingObject {
  long long position = 0;
  std::pair<std::string, engine::ViewRef> tab;
};

// The shown tabs of `config` in their order: a kind whose switch is exactly "1", titled by its
// title key (an empty one kept) or its default, sorted stably by position. A shown kind whose
// position is absent or no whole number goes after the others.
TabLayoutTabs currentAffairsTabs(const CurrentAffairsRemoteConfig& config);

// The tab pages. Each sends its request once, when first shown, and stays alive across tab
// switches until the page closes.
class CurrentAffairBytes final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};
class CurrentAffairVideos final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};
class CurrentAffairPDF final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};
class CurrentAffairDaily final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};
class CurrentAffairMonthly final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};
class CurrentAffairQuiz final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

// A video: its still picture in 16:9 with a play button (a tap plays it), its title under it.
class CAVideoCard final : public engine::StatelessView {
 public:
  explicit CAVideoCard(models::CaVideosData video) : video(std::move(video)) {}
  models::CaVideosData video;
  engine::ViewRef build(engine::BuildContext& context) const override;
  // The deciphered "videoid"; empty when it does not decipher.
  std::string videoId() const;
};

// A daily or monthly document: opens in the PDF viewer when its link ends with ".pdf", else in
// the in-app web page.
class NewsTile final : public engine::StatelessView {
 public:
  explicit NewsTile(models::CaDailyMonthlyData document) : document(std::move(document)) {}
  models::CaDailyMonthlyData document;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
