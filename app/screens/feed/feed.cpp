/*
 * Shows a feed of posts, either as a bare tab or as a page of its own, and decides what a tap on a
 * post opens. The state asks the bloc for the feed once, then maps the bloc's states to a spinner,
 * a message or a list of cards. A card sends its post through feedPostTarget to get the page to
 * open, except for posts that leave the app, which it handles itself.
 */
#include "app/screens/feed/feed.h"

#include "app/blocs/feed/feed_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/date_helpers.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/link_launcher.h"
#include "app/helpers/page_route.h"
#include "app/helpers/screen_metrics.h"
#include "app/helpers/share_dialog.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/helpers/youtube_links.h"
#include "app/models/catalogue/date_time_value.h"
#include "app/screens/course_details/course_details.h"
#include "app/screens/folder_courses/folder_course_page.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/screens/video_player/player_targets.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/screen_context.h"
#include "app/ui/state_views.h"
#include "app/ui/test_html/test_html_widget_selector.h"
#include "app/ui/web/my_web_view.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

class FeedViewState final : public State<Feed> {
 public:
  // Sent once per state object, so a rebuild does not reload the feed. A different courseId given
  // to the same state later is not picked up here.
  void initState() override { context().read<FeedBloc>().add(LoadFeed{"-1", view().courseId}); }

  ViewRef build(BuildContext&) override {
    // A feed without a title is treated as a tab inside another page. That changes the empty
    // message and leaves out the scaffold.
    const bool tab = UIHelper::isStringNOE(view().title);
    const std::string empty = tab ? "No Posts" : "No data";
    ViewRef body = BlocBuilder<FeedBloc>([empty](BuildContext&, const FeedState& state) -> ViewRef {
      if (std::holds_alternative<FeedLoading>(state)) return std::make_shared<Loading>();
      if (std::holds_alternative<FeedNoData>(state)) return std::make_shared<NoData>(NoDataOptions{.message = empty});
      if (const auto* error = std::get_if<FeedError>(&state)) return Center(Text(error->message, {.textAlign = TextAlign::center}));
      // The list is copied into itemBuilder because rows can be built after this callback has
      // returned, when the state may have been replaced.
      if (const auto* loaded = std::get_if<FeedLoaded>(&state))
        return std::make_shared<CustomListBuilder>(CustomListBuilderOptions{
            .itemCount = static_cast<int>(loaded->list.size()),
            .itemBuilder = [list = loaded->list, sharing = loaded->sharing](BuildContext&, int index) -> ViewRef {
              return std::make_shared<FeedCard>(list[static_cast<std::size_t>(index)], sharing);
            },
            .shrinkWrap = false});
      // Reached by any state not matched above.
      return std::make_shared<Offline>();
    });
    // Returning here also protects the dereference of title below, which needs a title to be
    // present.
    if (tab) return body;
    return std::make_shared<CustomScaffold>(CustomScaffoldOptions{
        .body = body, .showAppBar = view().showAppBar, .showDrawer = false, .backgroundColor = Colors::white, .title = *view().title});
  }
};

}  // namespace

std::unique_ptr<StateBase> Feed::createState() const { return std::make_unique<FeedViewState>(); }

// Depends on the flavor alone and takes no post, so every card shares the same text.
std::string feedShareText() {
  const FlavorConfig& flavor = FlavorConfig::instance();
  return "Get feeds on " + flavor.appTitle + ". Check out this feed for \nWelcome to " + flavor.appTitle +
         " \n\n\n\n Download the App \n\n" + UIHelper::storeListingAddress(flavor.appId);
}

// Picks the page by itemType, and nullptr means that a tap opens no page. The order matters: known
// types are settled first, and only the remaining ones reach the url check. A type "7" post with a
// url opens in the web view, while the same post without one opens nothing.
ViewRef feedPostTarget(const models::FeedData& post) {
  const std::string& type = post.itemType;
  if (type == "0") return std::make_shared<MyImageViewer>(post.imageUrl, post.title);
  if (type == "1") return std::make_shared<CourseDetails>(CourseDetailsOptions{.courseId = post.itemId});
  // Has to come before the url fallback, or a post of these types that carries a url would open in
  // the web view. FeedCard deals with "5" before calling this.
  if (type == "2" || type == "3" || type == "5") return nullptr;
  if (type == "6") {
    // Only these three fields are known from a post; the rest of the model keeps its defaults.
    models::VideoPlayerModel model;
    model.id = post.itemId;
    model.url = post.videoUrl;
    model.title = post.title;
    return RecordedVideoPlayer(RecordedVideoPlayerArgs{.model = std::move(model)});
  }
  if (type == "10") return std::make_shared<FolderCourseById>(post.itemId);
  if (UIHelper::isStringNOE(post.url)) return nullptr;
  return std::make_shared<MyWebView>(post.url, MyWebViewOptions{.showAppBar = true, .horizontalPadding = 0});
}

// Lays out picture, title, HTML description and a bottom row with the post's age. The whole card
// is one tap target, and the share button has a handler of its own.
ViewRef FeedCard::build(BuildContext& context) const {
  // Copies the post, so the handler does not rely on this card still existing when the tap comes.
  auto open = [&context, post = post] {
    if (post.itemType == "5") {
      // Only YouTube addresses leave the app; any other does nothing.
      if (UIHelper::isYoutubeUrl(post.url)) UIHelper::openLinks(post.url, UIHelper::messageSinkFor(context)).detach();
      // Returns for every "5" post, whether or not a link was opened, so none of them goes on to
      // feedPostTarget.
      return;
    }
    // A null target leaves the user on the feed.
    if (ViewRef target = feedPostTarget(post)) moveTo(context, target);
  };
  // The Spacer takes up the free width, so the age stays at the left and a share button, when
  // added, lands at the right edge.
  Views bottom{Text(UIHelper::getTimePassed(models::isoLocalText(post.addedOn)),
                    {.style = TextStyle{.color = Color(0xFF9E9E9E), .fontSize = 12}}),
               Spacer()};
  if (sharing) {
    // The icon is sized from the screen's height, so it scales with the device instead of being a
    // fixed width.
    const double side = UIHelper::heightUnits(UIHelper::screenSizeOf(context), 2);
    bottom.push_back(GestureDetector({.onTap = [&context] { UIHelper::shareLink(context, feedShareText()); },
                                      .child = Image::asset("assets/images/share.png", {.width = side})}));
  }
  return GestureDetector(
      {.onTap = open,
       .child = Container(
           {.padding = EdgeInsets::all(10),
            .margin = EdgeInsets::symmetric(12, 6),
            .decoration = BoxDecoration{.color = Colors::white,
                                        .borderRadius = BorderRadius::circular(10),
                                        .border = Border::all(BorderSide{.color = Color(0xFFE0E0E0), .width = 1})},
            .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                             .children = {AspectRatio({.aspectRatio = 16.0 / 9.0,
                                                       .child = SizedBox::expand(std::make_shared<ImageBuilder>(
                                                           ImageBuilderOptions{.imageUrl = post.imageUrl, .fit = BoxFit::cover}))}),
                                          SizedBox({.height = 8}),
                                          Text(post.title, {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold},
                                                            .maxLines = 3,
                                                            .overflow = TextOverflow::ellipsis}),
                                          std::make_shared<TestHtmlWidgetSelector>(
                                              TestHtmlWidgetSelectorOptions{.html = post.description, .backgroundColor = "transparent"}),
                                          SizedBox({.height = 6}),
                                          Row({.crossAxisAlignment = CrossAxisAlignment::center, .children = std::move(bottom)})}})})});
}

}  // namespace app
