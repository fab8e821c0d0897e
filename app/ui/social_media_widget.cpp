/*
 * Draws the stored social links as a row of tappable icons. The build picks one of four forms:
 * nothing in review mode, a row that waits for the dashboard bloc's signal, a plain row, or a row
 * under a divider. The three rows get their links from storedLinks, which reads local storage
 * asynchronously and passes a list that is not empty to linksBlock. A tap hands the link's type
 * and address to the shared link opener.
 */
#include "app/ui/social_media_widget.h"

#include <array>

#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/config/default_config.h"
#include "app/config/flavor_config.h"
#include "app/helpers/link_launcher.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/home/social_link_model.h"
#include "app/storage/local_repo.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using Links = std::vector<SocialLinkModel>;

// In the order of SocialLinkType.
constexpr std::array<const char*, 10> iconAssets{
    "assets/images/facebook.png", "assets/images/instagram.png", "assets/images/telegram.png",
    "assets/images/twitter.png",  "assets/images/phone.png",     "assets/images/gmail.png",
    "assets/images/whatsapp.png", "assets/images/web.png",       "assets/images/linkedin.png",
    "assets/images/youtube.png"};

ViewRef linkIcon(BuildContext& context, const SocialLinkModel& link) {
  const std::string& name = socialLinkTypeName(link.type);
  return GestureDetector({.key = ValueKey<std::string>("social-link-" + name),
                          .onTap =
                              [&context, link] {
                                // A link stored without an address is passed on as an empty
                                // string. Nothing waits for the opening to finish; ignore() drops
                                // its result.
                                UIHelper::openSocialLinks(link.type, link.url.value_or(""), UIHelper::messageSinkFor(context))
                                    .ignore();
                              },
                          .child = Padding({.padding = EdgeInsets::symmetric(5, 0),
                                            .child = Image::asset(socialLinkIconAsset(link.type),
                                                                  {.width = SocialMediaWidget::iconSize,
                                                                   .height = SocialMediaWidget::iconSize})})});
}

ViewRef linksBlock(BuildContext& context, const Links& links, bool centred) {
  const auto& config = FlavorConfig::instance();
  Views icons;
  for (const auto& link : links) icons.push_back(linkIcon(context, link));
  Views column;
  if (config.showSocialLinksTitle)
    column.push_back(Text(config.socialLinksTitle,
                          {.key = ValueKey<std::string>("social-links-title"),
                           .style = TextStyle{.fontSize = 13, .fontWeight = FontWeight::w600}}));
  ScrollViewOptions scrolling;
  scrolling.scrollDirection = engine::Axis::horizontal;
  // Centring needs a list only as wide as its icons. One that filled the width would leave Center
  // nothing to move, and the icons would begin at the edge.
  scrolling.shrinkWrap = centred;
  // The box fixes the list's height to one icon. That takes 40 of the block's 90 and leaves 50 for
  // the title and the space around.
  ViewRef row = SizedBox({.height = SocialMediaWidget::iconSize,
                          .child = std::make_shared<ListView>(std::move(icons), std::move(scrolling))});
  column.push_back(centred ? Center(row) : row);
  return SizedBox({.key = ValueKey<std::string>("social-links"),
                   .height = SocialMediaWidget::blockHeight,
                   .child = Column({.mainAxisAlignment = MainAxisAlignment::center,
                                    .crossAxisAlignment = centred ? CrossAxisAlignment::center : CrossAxisAlignment::start,
                                    .children = std::move(column)})});
}

// The stored list, read afresh each time the block is made.
ViewRef storedLinks(bool centred) {
  return FutureBuilder<Links>({.start = [] { return storage::LocalRepo().getSocialMediaLinks(); },
                               .builder = [centred](BuildContext& context, const AsyncSnapshot<Links>& links) -> ViewRef {
                                 // Until the read has finished, when it ends without data, and
                                 // when the list is empty, the block takes no room: there is no
                                 // progress sign and no error text.
                                 if (links.connectionState != ConnectionState::done || !links.data || links.data->empty())
                                   return SizedBox::shrink();
                                 return linksBlock(context, *links.data, centred);
                               }});
}

}  // namespace

// The type's number is the index into the table, so a type added to the enum needs its icon at the
// same position. at() checks the range: a type past the end throws std::out_of_range instead of
// reading beyond the array.
const char* socialLinkIconAsset(SocialLinkType type) { return iconAssets.at(static_cast<std::size_t>(type)); }

ViewRef SocialMediaWidget::build(BuildContext& context) const {
  // Tested before the options, so review mode hides the links on the dashboard as well.
  if (DefaultConfig::inReviewMode()) return SizedBox::shrink();
  const bool centred = fromDashboard || withoutDivider;
  if (fromDashboard) {
    // Fetched here because the builder asks the bloc about past signals; the same bloc is given to
    // BlocBuilder, so both follow one source.
    auto& bloc = context.read<DashboardBloc>();
    return BlocBuilder<DashboardBloc>(
        [&bloc](BuildContext&, const DashboardState&) -> ViewRef {
          // A signal that passed before this row was made counts too.
          if (!bloc.latestOf<ShowSocialMedia>()) return SizedBox::shrink();
          return storedLinks(true);
        },
        {.buildWhen = [](const DashboardState&, const DashboardState& next) { return std::holds_alternative<ShowSocialMedia>(next); },
         .bloc = &bloc});
  }
  // From here on fromDashboard is false, so `centred` equals withoutDivider: this row is centred,
  // and the divided one below starts at the edge.
  if (withoutDivider) return storedLinks(centred);
  return Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                 .mainAxisSize = MainAxisSize::min,
                 .children = {Divider({.color = Color(0xFFE0E0E0)}), SizedBox({.height = 10}), storedLinks(centred)}});
}

}  // namespace app
