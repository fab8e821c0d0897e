/*
 * Builds share links for courses, tests, books and other items, and the button that offers them.
 * The kind selects the wording, the path and the remote switch that permits sharing. The button is
 * built when isShareEnabled agrees; a tap goes to generateApplink, which composes the text and
 * passes it to the share dialog or shows a message if there is none.
 */
#include "app/helpers/share_links.h"

#include "app/config/default_config.h"
#include "app/config/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/share_dialog.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/config/configuration_model.h"
#include "app/ui/screen_context.h"
#include "engine/widgets/content.h"
#include "engine/widgets/gestures.h"
#include "engine/widgets/layout.h"
#include "platform/text/uri_text.h"

using namespace engine;

namespace app::UIHelper {

namespace {

// Null and empty openings differ: null selects the bare link, while an empty one still gets the
// full sentence around the link.
struct KindTexts {
  const char* opening;  // null: the link alone is shared
  const char* path;
};

// The switch has no default, so a compiler can warn when a new kind is left out. The return after
// it covers values outside the enumeration.
KindTexts textsOf(AppLinkType kind) {
  switch (kind) {
    case AppLinkType::course: return {"Get Full %s Course", "courses"};
    case AppLinkType::folderCourse: return {"Get Full %s Course", "new-courses"};
    case AppLinkType::testSeries:
    case AppLinkType::testSeriesAlternate: return {"Get Full %s Test Series", "test-series"};
    case AppLinkType::book: return {"Get Full %s E-Book", "books"};
    case AppLinkType::pdf: return {"Get Full %s E-Book", "pdf"};
    case AppLinkType::dailyQuiz: return {"Get Full %s Daily Quiz", "quiz"};
    case AppLinkType::exteriorBook: return {"", "exterior-books"};
    case AppLinkType::live: return {nullptr, "live"};
  }
  return {nullptr, ""};
}

std::string opening(const char* pattern, const std::string& name) {
  std::string text = pattern;
  // Replaces the first "%s" by plain text search, not by printf formatting, so percent signs in an
  // item's name are harmless.
  if (auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
  return text;
}

// The pointer refers into the configuration passed in and is valid as long as that is. Null means
// the kind has no switch, which isShareEnabled treats as off.
const ConfigValue* switchOf(AppLinkType kind, const SocialRemoteConfig& social) {
  switch (kind) {
    case AppLinkType::course:
    case AppLinkType::folderCourse:
    case AppLinkType::live: return &social.COURSE_DYNAMIC_LINK_SHARING;
    case AppLinkType::testSeries:
    case AppLinkType::testSeriesAlternate: return &social.TESTS_DYNAMIC_LINK_SHARING;
    case AppLinkType::book: return &social.BOOKS_DYNAMIC_LINK_SHARING;
    case AppLinkType::pdf: return &social.EBOOKS_DYNAMIC_LINK_SHARING;
    case AppLinkType::dailyQuiz:
    case AppLinkType::exteriorBook: return nullptr;
  }
  return nullptr;
}

// Keys and values are encoded separately so that "&" and "=" inside them do not split an entry.
// The entries a=1 and b="x y" give "a=1&b=x%20y".
std::string queryText(const ShareQuery& query) {
  std::string text;
  for (const auto& [key, value] : query) {
    if (!text.empty()) text += "&";
    text += platform::encodeUriComponent(key) + "=" + platform::encodeUriComponent(value);
  }
  return text;
}

}  // namespace

bool isShareEnabled(AppLinkType kind) {
  const auto& config = FlavorConfig::instance();
  // The remote configuration is tested first because the next line dereferences it.
  if (!config.remoteAppConfig || config.dynamicLinkDomain.empty()) return false;
  const ConfigValue* on = switchOf(kind, config.remoteAppConfig->socialRemoteConfig);
  return on && isOn(*on) && !DefaultConfig::inReviewMode();
}

std::optional<std::string> shareText(AppLinkType kind, const std::string& itemId, const std::optional<ShareQuery>& query,
                                     const std::optional<std::string>& streamId, const std::string& itemName) {
  const auto& config = FlavorConfig::instance();
  const KindTexts texts = textsOf(kind);
  if (!texts.opening) return config.dynamicLinkDomain + texts.path + "/" + streamId.value_or("");
  if (config.dynamicLinkDomain.empty()) return std::nullopt;
  // The path follows the domain directly, so the configured domain must end in a slash. A course
  // "Physics" with id 42 gives "Get Full Physics Course From", the app title, "Now.", a blank
  // line, then "Link" and the domain followed by "courses/42".
  std::string text = opening(texts.opening, itemName) + " From " + config.appTitle + " Now.\n\nLink " + config.dynamicLinkDomain +
                     texts.path + "/" + itemId;
  // A query that is present but has no entries yields an empty text, so no lone "?" is added.
  if (const std::string q = query ? queryText(*query) : std::string(); !q.empty()) text += "?" + q;
  return text;
}

ViewRef buildShareWidget(AppLinkType kind, BuildContext& context, std::string itemId, std::string itemName, ShareWidgetOptions options) {
  // Checked when the view is built; a configuration that loads later shows the button at the next
  // build.
  if (!isShareEnabled(kind)) return SizedBox::shrink();
  const double side = units(context, 2);
  // The item's texts move into the tap handler, which owns them from then on. The context is held
  // by reference and must still exist when the tap comes.
  return GestureDetector(
      {.onTap = [kind, &context, itemId = std::move(itemId), itemName = std::move(itemName), options = std::move(options)] {
         generateApplink(kind, context, itemId, options.queryParam, options.streamId, itemName);
       },
       .child = Padding({.padding = EdgeInsets::only(10, 0, 0, 0),
                         .child = Image::asset(AssetHelper::share().path, {.width = side, .height = side})})});
}

void generateApplink(AppLinkType kind, BuildContext& context, const std::string& itemId, const std::optional<ShareQuery>& query,
                     const std::optional<std::string>& streamId, const std::string& itemName) {
  const std::optional<std::string> text = shareText(kind, itemId, query, streamId, itemName);
  // This branch covers the kinds other than live, for which shareText returns a link without
  // testing the domain.
  if (!text) return showMessage(context, "Dynamic link domain is not configured yet.");
  shareLink(context, *text);
}

}  // namespace app::UIHelper
