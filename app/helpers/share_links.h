#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/views/build_context.h"
#include "engine/views/view.h"

namespace app {

// The kinds of shareable link; the order decides the share texts.
enum class AppLinkType { course, folderCourse, testSeries, testSeriesAlternate, book, pdf, dailyQuiz, exteriorBook, live };

// Query entries of a shared link, in the order given.
using ShareQuery = std::vector<std::pair<std::string, std::string>>;

namespace UIHelper {

// Whether the share button shows: the remote configuration is loaded, the edition has a link
// domain, the kind's switch is "1" (daily quizzes and outside books never) and review mode is off.
bool isShareEnabled(AppLinkType kind);

// The text to share: for `live` the domain, "live/" and the stream id; otherwise the kind's
// opening, " From ", the app's title, " Now.\n\nLink ", the domain, the kind's path, "/", the id
// and "?" with the query when there is one. None when the domain is empty (for `live` too it is
// built, as that link needs no domain check).
std::optional<std::string> shareText(AppLinkType kind, const std::string& itemId, const std::optional<ShareQuery>& query,
                                     const std::optional<std::string>& streamId, const std::string& itemName);

struct ShareWidgetOptions {
  std::optional<ShareQuery> queryParam{};
  std::optional<std::string> streamId{};
};

// The share picture (2 × 2 units, 10 of padding on its left) when sharing is enabled for the
// kind, else an empty view. A tap shares the item's link.
engine::ViewRef buildShareWidget(AppLinkType kind, engine::BuildContext& context, std::string itemId, std::string itemName,
                                 ShareWidgetOptions options = {});

// Builds the share text and offers it; without a link domain says "Dynamic link domain is not
// configured yet." instead.
void generateApplink(AppLinkType kind, engine::BuildContext& context, const std::string& itemId,
                     const std::optional<ShareQuery>& query, const std::optional<std::string>& streamId, const std::string& itemName);

}  // namespace UIHelper
}  // namespace app
