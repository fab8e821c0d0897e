/*
 * Builds the widgets that give test-pass screens their shared look, from a gradient band and
 * feature lines to a tappable card. Both colours come from the flavour's testPassConfig through
 * accent() and tint(), so a change there reaches the band, the card and its arrow together. The
 * functions keep no state of their own and work from their arguments and that configuration.
 */
#include "app/screens/test_series/test_pass_look.h"

#include "app/config/flavor_config.h"
#include "app/helpers/test_series_rules.h"
#include "app/ui/image_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app::test_pass_look {

Color accent() { return Color(FlavorConfig::instance().testPassConfig.accentColor); }
Color tint() { return Color(FlavorConfig::instance().testPassConfig.cardTint); }

// The padding of 15 keeps the gradient visible around the card, which would otherwise cover it.
ViewRef band(ViewRef headerCard) {
  return Container({.padding = EdgeInsets::all(15),
                    .decoration = BoxDecoration{.gradient = LinearGradient{.colors = {accent(), Colors::white},
                                                                          .begin = Alignments::topCenter,
                                                                          .end = Alignments::bottomCenter}},
                    .child = std::move(headerCard)});
}

ViewRef featureLines(const models::TestSeriesData& series) {
  Views lines;
  for (const auto* feature : {&series.feature1, &series.feature2, &series.feature3}) {
    const std::string line = test_series::text(*feature);
    // A feature without text is skipped before its row is made, so no bullet or gap is left: with
    // only features 1 and 3 filled, the column has two rows.
    if (line.empty()) continue;
    lines.push_back(Padding({.padding = EdgeInsets::only(0, 4, 0, 0),
                             .child = Row({.children = {Container({.width = 6, .height = 6,
                                                                   .decoration = BoxDecoration{.color = Colors::black}}),
                                                        SizedBox({.width = 8}),
                                                        Expanded({.child = Text(line, {.style = TextStyle{.fontSize = 13}})})}})}));
  }
  return Column({.crossAxisAlignment = CrossAxisAlignment::start, .children = std::move(lines)});
}

ViewRef mockTestsHeading() {
  return Padding({.padding = EdgeInsets::symmetric(15, 10),
                  .child = Text("Mock Tests", {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold}})});
}

// The options come by value so that onTap can be moved into the detector; the logo and title
// widgets are built from the other fields before that.
ViewRef rowCard(RowCardOptions options) {
  // logoSize sets both sides, so the logo box is square: 40 by 40 unless the caller asks
  // otherwise, as the series card does with 50.
  auto logo = ClipRRect({.borderRadius = BorderRadius::circular(8),
                         .child = ImageBuilder({.imageUrl = options.logo, .height = options.logoSize, .width = options.logoSize})});
  auto title = Text(options.title, {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold},
                                    .maxLines = 2,
                                    .overflow = TextOverflow::ellipsis});
  return GestureDetector(
      {.key = ValueKey<std::string>(options.key),
       .onTap = std::move(options.onTap),
       .child = Card({.color = tint(),
                      .margin = EdgeInsets::symmetric(10, 5),
                      .borderRadius = BorderRadius::circular(10),
                      .child = Padding({.padding = EdgeInsets::all(12),
                                        .child = Row({.children = {logo, SizedBox({.width = 12}), Expanded({.child = title}),
                                                                   Icon(IconData{0, "MaterialIcons", "arrow_forward_ios"},
                                                                        {.size = 16, .color = accent()})}})})})});
}

}  // namespace app::test_pass_look
