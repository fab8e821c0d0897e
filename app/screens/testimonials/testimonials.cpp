/*
 * Draws the dashboard's testimonials section: a header row above a carousel of cards. Both parts
 * listen to the same dashboard bloc but rebuild on different states, so the header can appear
 * before the carousel or the other way round. Each part collapses to an empty box while it has
 * nothing to show. The cards are built from a copy of the loaded list and turn the rating text
 * into stars themselves.
 */
#include "app/screens/testimonials/testimonials.h"

#include <cmath>

#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/page_route.h"
#include "app/helpers/text_helpers.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/testimonials/write_testimonial.h"
#include "app/ui/auto_carousel.h"
#include "app/ui/image_builder.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr Color kAmber = 0xFFFFC107;

// False as long as no remote configuration is present, so the header stays hidden until then. It
// is read anew on each call, which is why the header's builder must run again once the
// configuration arrives.
bool headerShown() {
  const auto& config = FlavorConfig::instance().remoteAppConfig;
  return config && isOn(config->basicRemoteConfig.TESTIMONIAL_DISPLAY);
}

// The tap handler runs long after this function has returned and uses the context by reference, so
// the context passed in must outlive the row.
ViewRef header(BuildContext& context) {
  ViewRef add = GestureDetector({.key = ValueKey<std::string>("write-testimonial"),
                                 .onTap = [&context] { moveTo(context, std::make_shared<WriteTestimonial>()); },
                                 .child = Container({.width = 30,
                                                     .height = 30,
                                                     .decoration = BoxDecoration{.color = Theme::of(context).primaryColor, .shape = BoxShape::circle},
                                                     .child = Icon(Icons::add, {.size = 20, .color = Colors::white})})});
  return Padding({.padding = EdgeInsets::symmetric(16, 8),
                  .child = Row({.children = {Expanded({.child = Text("Testimonials", {.style = TextStyle{.color = Colors::black,
                                                                                                        .fontSize = 18,
                                                                                                        .fontWeight = FontWeight::w600}})}),
                                             add}})});
}

// A blank picture address falls back to text taken from the name, white on the black disc. The
// radius of 18 is half of the 36 side, which makes the picture a full circle that covers the disc;
// change the three sizes together.
ViewRef avatar(const models::TestimonialData& testimonial) {
  ViewRef inside;
  if (!isBlank(testimonial.image))
    inside = ClipRRect({.borderRadius = BorderRadius::circular(18),
                        .child = ImageBuilder({.imageUrl = testimonial.image, .height = 36, .width = 36, .cornerRadius = 18})});
  else
    inside = Text(UIHelper::getNameFirsrLater(testimonial.name), {.style = TextStyle{.color = Colors::white, .fontSize = 16}});
  return Container({.width = 36,
                    .height = 36,
                    .decoration = BoxDecoration{.color = Colors::black, .shape = BoxShape::circle},
                    .alignment = Alignments::center,
                    .child = inside});
}

}  // namespace

ViewRef ratingStars(double rating, double size) {
  Views stars;
  for (int position = 1; position <= 5; ++position) {
    // A star is full when the rating reaches its position and half when it is at most 0.5 short.
    // For 3.5, stars 1 to 3 are full, star 4 is half (3.5 >= 3.5) and star 5 is empty; 3.4 leaves
    // star 4 empty. Ratings below 0.5 give five empty stars and ratings above 5 give five full
    // ones.
    const char* name = rating >= position ? "star" : rating >= position - 0.5 ? "star_half" : "star_border";
    stars.push_back(Icon(IconData{0, "MaterialIcons", name}, {.size = size, .color = kAmber}));
  }
  return Row({.mainAxisSize = MainAxisSize::min, .children = std::move(stars)});
}

// The rating arrives as text, and one that cannot be read counts as 0, so the card still appears,
// with empty stars. std::stod throws on empty, non-numeric or out-of-range text, which the catch
// turns into 0.
ViewRef TestimonialCard::build(BuildContext&) const {
  double rating = 0;
  try {
    std::size_t used = 0;
    rating = std::stod(testimonial.rating, &used);
    // std::stod stops at the first character it cannot use and also accepts "nan" and "inf".
    // Comparing the used length rejects text such as "4.5/5", where only 3 of 5 characters are
    // read.
    if (used != testimonial.rating.size() || !std::isfinite(rating)) rating = 0;
  } catch (const std::exception&) {
    rating = 0;
  }
  ViewRef top = Row({.children = {avatar(testimonial), SizedBox({.width = 10}),
                                  Expanded({.child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                             .mainAxisSize = MainAxisSize::min,
                                                             .children = {Text(testimonial.name, {.style = TextStyle{.fontWeight = FontWeight::w600}}),
                                                                          ratingStars(rating, 20)}})})}});
  return Container({.padding = EdgeInsets::all(12),
                    .margin = EdgeInsets::symmetric(4, 0),
                    .decoration = BoxDecoration{.color = Color(0xFFFAFAFA),
                                                .borderRadius = BorderRadius::circular(8),
                                                .border = Border::all(BorderSide{.color = Color(0xFFE0E0E0), .width = 1})},
                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                     .children = {top, SizedBox({.height = 10}),
                                                  Text(testimonial.testimonial, {.maxLines = 5, .overflow = TextOverflow::ellipsis})}})});
}

ViewRef Testimonials::build(BuildContext& context) const {
  auto& bloc = context.read<DashboardBloc>();
  ViewRef carousel = BlocBuilder<DashboardBloc>(
      [&bloc](BuildContext& context, const DashboardState&) -> ViewRef {
        // The state handed to the builder need not be a TestimonialsLoaded, for instance on the
        // first build, so the list is taken from the bloc's latest one instead.
        const auto* loaded = bloc.latestOf<TestimonialsLoaded>();
        if (!loaded || loaded->testimonials.empty()) return SizedBox::shrink();
        const double height = MediaQuery::of(context).orientation() == Orientation::landscape ? landscapeHeight : portraitHeight;
        // The count and the copied list come from the same state, so an index below the count
        // stays valid in the copy even after the bloc has moved on to another list.
        ViewRef pages = std::make_shared<AutoCarousel>(AutoCarouselOptions{
            .count = static_cast<int>(loaded->testimonials.size()),
            .itemBuilder = [testimonials = loaded->testimonials](int index) -> ViewRef {
              return std::make_shared<TestimonialCard>(testimonials[index]);
            },
            .pagesKey = "testimonial-pages",
            .viewportFraction = pageFraction});
        return Padding({.padding = EdgeInsets::only(0, 20, 0, 0), .child = SizedBox({.height = height, .child = pages})});
      },
      {.buildWhen = [](const DashboardState&, const DashboardState& next) { return std::holds_alternative<TestimonialsLoaded>(next); },
       .bloc = &bloc});
  // The header waits for the configuration, which the dashboard signals with
  // ShowShareTestimonialsWidget once it has read it.
  ViewRef top = BlocBuilder<DashboardBloc>(
      [](BuildContext& context, const DashboardState&) -> ViewRef { return headerShown() ? header(context) : SizedBox::shrink(); },
      {.buildWhen = [](const DashboardState&, const DashboardState& next) { return std::holds_alternative<ShowShareTestimonialsWidget>(next); },
       .bloc = &bloc});
  return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min, .children = {top, carousel}});
}

}  // namespace app
