/*
 * Draws one series as a tappable card in one of two looks, chosen by isTestPass: the shared
 * rowCard, or a white bordered row with a share control. StyleHelper::getTestSeriesCard is a
 * shorthand that packs its arguments into the options build() later reads.
 */
#include "app/screens/test_series/test_series_card.h"

#include "app/helpers/share_links.h"
#include "app/helpers/style_helper.h"
#include "app/screens/test_series/test_pass_look.h"
#include "app/ui/image_builder.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef TestSeriesCard::build(BuildContext& context) const {
  // build() is const, so onTap is copied rather than moved and a rebuilt card still responds. Both
  // looks form their key the same way, from the series id.
  if (isTestPass)
    return test_pass_look::rowCard({.key = "test-series-card-" + seriesId, .logo = logo, .logoSize = 50, .title = title, .onTap = onTap});
  // The logo's side follows the screen height: 0.08 of 800 gives 64.
  const double side = MediaQuery::of(context).size.height * 0.08;
  auto row = Row({.children = {ImageBuilder({.imageUrl = logo, .height = side, .width = side}), SizedBox({.width = 12}),
                               Expanded({.child = Text(title, {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold}})}),
                               UIHelper::buildShareWidget(AppLinkType::testSeries, context, seriesId, title)}});
  return GestureDetector({.key = ValueKey<std::string>("test-series-card-" + seriesId),
                          .onTap = onTap,
                          .child = Container({.padding = EdgeInsets::all(10),
                                              .margin = EdgeInsets::symmetric(10, 5),
                                              .decoration = BoxDecoration{.color = Colors::white,
                                                                          .borderRadius = BorderRadius::circular(10),
                                                                          .border = Border::all({.color = Color(0xFFE0E0E0), .width = 1})},
                                              .child = row})});
}

ViewRef StyleHelper::getTestSeriesCard(std::string seriesId, std::string logo, std::string title, bool isTestPass,
                                       std::function<void()> onTap) {
  // The field names matter here: three strings sit next to each other, and their order in the
  // options (title, logo, seriesId) is the reverse of the parameters.
  return std::make_shared<TestSeriesCard>(TestSeriesCardOptions{.title = std::move(title), .logo = std::move(logo),
                                                                .seriesId = std::move(seriesId), .isTestPass = isTestPass,
                                                                .onTap = std::move(onTap)});
}

}  // namespace app
