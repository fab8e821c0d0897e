/*
 * Builds the overview of a folder course: a scrolling column of sections over a price bar that
 * stays in place. On start the state reads the plans from the course, asks InstructorsBloc for the
 * teachers and loads the questions over the network; the teachers and questions appear when their
 * replies arrive. The selected plan index ties the parts together, since it drives the plan cards,
 * the feature box, the price texts and the plan handed to the purchase. Each section decides for
 * itself, or is tested in build, whether it has something to show.
 */
#include "app/screens/quintaveo/quintaveo_folder_course_overview.h"

#include "app/api/network_helper.h"
#include "app/blocs/instructors/instructors_bloc.h"
#include "app/helpers/link_launcher.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"
#include "app/screens/catalogue/course_openers.h"
#include "app/screens/course_demo/course_demo_screen.h"
#include "app/screens/quintaveo/plan_data.h"
#include "app/screens/quintaveo/quintaveo_parts.h"
#include "app/screens/video_player/general_video_player.h"
#include "app/ui/image_builder.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::textForm;

constexpr Color kSelectedBorder = 0xFF007BBC;
const IconData kDiamond{0xe1b6, "MaterialIcons", "diamond"};

// Keeps a null value apart from an empty text, a difference that textForm's plain string can't
// carry. priceTextsFor relies on it, as its arguments are optional.
std::optional<std::string> textOf(const models::JsonValue& value) {
  if (value.isNull()) return std::nullopt;
  return textForm(value);
}

// Compares the text form, so the number 1 and the text "1" are meant to count alike. Both the plan
// chooser and the price bar depend on this test.
bool isBought(const models::AllCourseData& course) { return textForm(course.isPaid) == "1"; }

// `price` as a number, none when absent or not a number.
std::optional<double> priceNumber(const models::AllCourseData& course) {
  const auto text = textOf(course.price);
  if (!text || text->empty()) return std::nullopt;
  // The whole text must be a number: "499" gives 499, but "499/-" gives none. This is stricter
  // than the reading used for discounts, because here a doubtful price must not pass for a free
  // course.
  char* end = nullptr;
  const double value = std::strtod(text->c_str(), &end);
  if (end == text->c_str() || *end != '\0') return std::nullopt;
  return value;
}

// A question whose answer opens under it.
class FaqTile final : public StatefulView {
 public:
  // The tile keeps its own copy of the question, so it doesn't depend on the list it was built
  // from.
  explicit FaqTile(models::FaqData faq) : faq(std::move(faq)) {}
  std::unique_ptr<StateBase> createState() const override;
  models::FaqData faq;
};

class FaqTileState final : public State<FaqTile> {
 public:
  // The question row is always there and the answer is added only while open, so a closed tile
  // takes no room for it. The whole row is tappable, and the icon changes between plus and minus
  // with the state.
  ViewRef build(BuildContext&) override {
    Views rows{InkWell({.onTap = [this] { setState([this] { open_ = !open_; }); },
                        .child = Padding({.padding = EdgeInsets::symmetric(16, 12),
                                          .child = Row({.children = {Expanded({.child = Text(view().faq.question.value_or(""),
                                                                                            {.style = TextStyle{.fontWeight = FontWeight::w600}})}),
                                                                     Icon(open_ ? Icons::remove : Icons::add, {.size = 18})}})})})};
    if (open_)
      rows.push_back(Padding({.padding = EdgeInsets::only(16, 0, 16, 12), .child = Text(view().faq.answer.value_or(""))}));
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min, .children = std::move(rows)});
  }

 private:
  // Lives in the state and not in the view, so it can survive a rebuild of the parent. Tiles start
  // closed, and each one opens on its own.
  bool open_ = false;
};

std::unique_ptr<StateBase> FaqTile::createState() const { return std::make_unique<FaqTileState>(); }

class OverviewState final : public State<QuintaveoFolderCourseOverview> {
 public:
  // Runs once, before the first build. The fields set here are not refreshed later, whereas build
  // reads the rest from the current course.
  void initState() override {
    const auto& course = view().course;
    plans_ = PlanData::getPlans(course);
    // Kept apart from plans_, which holds two entries even for a course without pricing records
    // and so can't answer this question.
    hasPricingPlans_ = !pricingPlansOf(course).empty();
    thumbnail_ = textOf(course.courseThumbnail);
    // Set before the two loads below, which both send it. It is also the id by which faculties()
    // recognises its own reply.
    courseId_ = textForm(course.id);
    context().read<InstructorsBloc>().add(LoadInstructorsEvent{courseId_, textForm(course.folderWiseCourse)});
    // Detached, so the page is drawn at once and doesn't wait for the questions. The work is
    // started through the state's lifetime object and not on its own.
    lifetime.run([&] { return _loadFaq(courseId_, textForm(course.folderWiseCourse)); }).detach();
  }

  ViewRef build(BuildContext& context) override {
    const auto& course = view().course;
    Views sections;
    const auto price = priceNumber(course);
    // A missing or unreadable price still allows the chooser, since the plans carry their own
    // prices. A price of "0" hides it, and so does a bought course.
    if (hasPricingPlans_ && !isBought(course) && (!price || *price > 0)) sections.push_back(planSection());
    // The thumbnail may be none; the video section gets it as an optional.
    if (!textForm(course.courseDemoVideo).empty()) sections.push_back(courseDemoVideo(textForm(course.courseDemoVideo), thumbnail_));
    if (!textForm(course.courseDescription).empty()) {
      sections.push_back(quintaveo::sectionHeader("This Batch Includes"));
      sections.push_back(Padding({.padding = EdgeInsets::all(16),
                                  .child = Html(textForm(course.courseDescription), {.onLinkTap = [&context](const std::string& url) {
                                    // The result of opening the link is not waited for. An empty
                                    // link is skipped, and messages go to a sink made from this
                                    // context.
                                    if (!url.empty()) UIHelper::openLinks(url, UIHelper::messageSinkFor(context)).ignore();
                                  }})}));
    }
    // Added without a test here. The header is handed over with the course and not pushed as a
    // section of its own.
    sections.push_back(CourseDemoScreen({.course = course,
                                         .scrollDirection = engine::Axis::horizontal,
                                         .backgroundColor = Colors::white,
                                         .header = quintaveo::sectionHeader("Demo Videos"),
                                         .padding = EdgeInsets{16, 20, 16, 20},
                                         .height = 260}));
    // Also added each time: it returns an empty view until the teachers of this course have
    // loaded.
    sections.push_back(faculties());
    // No value means the questions haven't arrived or failed to load, and an empty list means
    // there are none. In both cases the heading is left out too.
    if (faqs_ && !faqs_->empty()) {
      sections.push_back(Padding({.padding = EdgeInsets::all(16),
                                  .child = Text("Frequently Asked Questions",
                                                {.style = TextStyle{.fontSize = 18, .fontWeight = FontWeight::bold}})}));
      for (const auto& faq : *faqs_) sections.push_back(std::make_shared<FaqTile>(faq));
    }
    auto scrolling = SingleChildScrollView(Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                   .mainAxisSize = MainAxisSize::min,
                                                   .children = std::move(sections)}),
                                           {.key = ValueKey<std::string>("quintaveo-overview")});
    // Left empty for a course without pricing plans, which tells the price bar to use the course's
    // own price and MRP.
    std::optional<PlanData> plan;
    if (hasPricingPlans_) plan = plans_.at(selected_);
    // Only the sections scroll. Expanded gives them the height left above the price bar, which
    // takes just what it needs.
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                   .children = {Expanded({.child = scrolling}), _buildPriceLayout(context, course, plan)}});
  }

 private:
  // Both texts are taken by value: the coroutine goes on after its caller has returned, so
  // references to the caller's strings could dangle.
  engine::Future<void> _loadFaq(std::string courseId, std::string folderWiseCourse) {
    std::vector<models::FaqData> faqs;
    try {
      // The network helper and the query are made inside the try, so a failure in preparing the
      // request is handled like one in the reply.
      NetworkHelper network;
      models::Json query{{"course_id", courseId}, {"folder_wise_course", folderWiseCourse}};
      auto reply = co_await network.getFaqs(std::move(query));
      faqs = std::move(reply.data);
    } catch (...) {
      co_return;  // the section stays out
    }
    // The page may have been closed during the wait. This test has to stay between the await and
    // setState, which needs a mounted state.
    if (!mounted()) co_return;
    setState([this, &faqs] { faqs_ = std::move(faqs); });
  }

  // Draws one card for each plan, then the feature list of the selected one. Tapping a card only
  // changes the index; the rebuild that follows redraws the cards, the features and the price bar
  // from it.
  ViewRef planSection() {
    Views cards;
    for (std::size_t i = 0; i < plans_.size(); ++i) {
      const auto& plan = plans_[i];
      // Decides both marks of a card: the thicker blue border and the ticked image under it.
      const bool chosen = i == selected_;
      cards.push_back(Expanded({.child = GestureDetector(
                                    {.key = ValueKey<std::string>("plan-" + plan.name),
                                     .onTap = [this, i] { setState([this, i] { selected_ = i; }); },
                                     .child = Column({.mainAxisSize = MainAxisSize::min,
                                                      .children = {Container({.height = 56,
                                                                              .margin = EdgeInsets::all(6),
                                                                              .decoration = BoxDecoration{
                                                                                  .color = plan.lightColour,
                                                                                  .borderRadius = BorderRadius::circular(10),
                                                                                  .border = Border::all(BorderSide{chosen ? kSelectedBorder : Color(0x22000000), chosen ? 3.0 : 1.0})},
                                                                              .alignment = Alignments::center,
                                                                              .child = Text(plan.name, {.style = TextStyle{.color = plan.accentColour, .fontSize = 18, .fontWeight = FontWeight::bold}})}),
                                                                   Image::asset(chosen ? "assets/images/course_plan_chek.png"
                                                                                       : "assets/images/course_plan_unchek.png",
                                                                                {.width = 20, .height = 20})}})})}));
    }
    // Checked access: the index starts at 0 and is otherwise set only from the loop above, so it
    // stays within plans_.
    const auto& plan = plans_.at(selected_);
    Views features;
    for (const auto& line : plan.featureLines)
      features.push_back(Row({.children = {Icon(kDiamond, {.size = 14, .color = plan.accentColour}), SizedBox({.width = 6}),
                                           Expanded({.child = Text(line, {.style = TextStyle{.fontSize = 12}})})}}));
    // The grid stands inside a scrolling column, which sets no height limit, so shrinkWrap makes
    // it as tall as its rows. Twelve features in two columns make six rows, each cell six times as
    // wide as it is high.
    auto grid = GridView({.crossAxisCount = 2, .childAspectRatio = 6}, std::move(features), {.shrinkWrap = true});
    auto box = Container({.margin = EdgeInsets::all(12),
                          .decoration = BoxDecoration{.color = Colors::white, .borderRadius = BorderRadius::circular(10),
                                                      .border = Border::all(BorderSide{plan.accentColour, 1})},
                          .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min,
                                           .children = {Container({.padding = EdgeInsets::all(10), .color = plan.lightColour,
                                                                   .child = Text(plan.name + " includes", {.style = TextStyle{.color = plan.accentColour, .fontWeight = FontWeight::bold}})}),
                                                        Padding({.padding = EdgeInsets::all(10), .child = grid}),
                                                        Padding({.padding = EdgeInsets::all(10),
                                                                 .child = Row({.children = {Icon(Icons::playArrow, {.size = 16}), SizedBox({.width = 6}),
                                                                                            Text("Discover the benefits of Omnarel", {.style = TextStyle{.decoration = TextDecoration::underline}})}})})}})});
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min,
                   .children = {Padding({.padding = EdgeInsets::only(16, 16, 16, 4),
                                         .child = Text("Choose a Plan", {.style = TextStyle{.fontSize = 18, .fontWeight = FontWeight::bold}})}),
                                Row({.children = std::move(cards)}), box}});
  }

  ViewRef faculties() {
    // A local copy for the builder below, which then needs nothing from this state object.
    const std::string courseId = courseId_;
    return BlocBuilder<InstructorsBloc>([courseId](BuildContext&, const InstructorsState& state) -> ViewRef {
      const auto* loaded = std::get_if<InstructorsLoadedState>(&state);
      // The bloc can hold the teachers of another course, for example from a page opened earlier.
      // Comparing ids keeps them off this one; while loading or after an error the section is
      // empty as well.
      if (!loaded || loaded->courseId != courseId) return SizedBox::shrink();
      Views cards;
      for (const auto& instructor : loaded->instructors)
        cards.push_back(Container({.width = 130,
                                   .margin = EdgeInsets::all(8),
                                   .child = Column({.children = {ClipRRect({.borderRadius = BorderRadius::circular(60),
                                                                            .child = ImageBuilder({.imageUrl = instructor.image, .height = 110, .width = 110})}),
                                                                 SizedBox({.height = 8}),
                                                                 Text(instructor.name.value_or(""), {.maxLines = 2, .overflow = TextOverflow::ellipsis, .textAlign = TextAlign::center})}})}));
      // A sideways list needs a fixed height inside a vertical column. The 180 leaves room for the
      // 110 picture, the gap and up to two lines of name.
      return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min,
                     .children = {quintaveo::sectionHeader("Our Faculties"),
                                  SizedBox({.height = 180, .child = ListView(std::move(cards), {.scrollDirection = engine::Axis::horizontal})})}});
    });
  }

  // Chooses between the plan's prices and the course's, and hands the purchase the same plan whose
  // price is shown.
  ViewRef _buildPriceLayout(BuildContext& context, const models::AllCourseData& course, const std::optional<PlanData>& plan) {
    const auto price = priceNumber(course);
    // The bar goes for a bought or free course. An unreadable or missing price doesn't count as
    // free, so the bar stays.
    if (isBought(course) || (price && *price <= 0)) return SizedBox::shrink();
    // With a plan its own price and MRP are used and the course's are ignored; the two sources are
    // never mixed in one bar.
    const PriceTexts texts = plan ? plan->priceTexts() : priceTextsFor(textOf(course.price), textOf(course.mrp));
    Views left{Text(texts.price, {.key = ValueKey<std::string>("overview-price"), .style = TextStyle{.fontSize = 22, .fontWeight = FontWeight::bold}})};
    Views under;
    if (texts.actualPrice)
      under.push_back(Text(*texts.actualPrice, {.key = ValueKey<std::string>("overview-mrp"),
                                                .style = TextStyle{.color = Color(0xFF757575), .decoration = TextDecoration::lineThrough}}));
    if (texts.discount) {
      under.push_back(SizedBox({.width = 6}));
      under.push_back(quintaveo::badge(*texts.discount));
    }
    // The second line is added only if it holds something, so a price without an MRP stands alone
    // with no empty row under it.
    if (!under.empty()) left.push_back(Row({.children = std::move(under)}));
    // Changes only the button's label; the purchase starts in the same way for both kinds of
    // batch.
    const bool offline = quintaveo::isOfflineBatch(course);
    std::optional<models::PricingPlan> chosen;
    if (plan) chosen = plan->pricingPlan;
    // The handler owns copies of the course and the plan, so they stay valid after this build. The
    // context is held by reference and must outlive the button. Each rebuild makes a new handler,
    // which is how a newly selected plan reaches the purchase.
    auto button = ElevatedButton({.key = ValueKey<std::string>("overview-buy"),
                                  .onPressed = [&context, course, chosen] { catalogue::startPurchase(context, course, chosen); },
                                  .style = ButtonStyle{.backgroundColor = Color(0xFF1F2937)},
                                  .child = Text(offline ? "BOOK A SEAT" : "Buy Now", {.style = TextStyle{.color = Colors::white, .fontWeight = FontWeight::bold}})});
    return Container({.padding = EdgeInsets::symmetric(16, 10),
                      .color = Colors::white,
                      .child = Row({.children = {Expanded({.child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                                            .mainAxisSize = MainAxisSize::min,
                                                                            .children = std::move(left)})}),
                                                 button}})});
  }

  std::vector<PlanData> plans_;
  // Index into plans_, so "Pro" is selected at first. It is used even when the chooser is hidden,
  // as the price bar reads it too.
  std::size_t selected_ = 0;
  bool hasPricingPlans_ = false;
  std::optional<std::string> thumbnail_;
  std::string courseId_;
  // Written once, by _loadFaq after a successful reply; a failed load leaves it without a value.
  std::optional<std::vector<models::FaqData>> faqs_;
};

}  // namespace

std::unique_ptr<StateBase> QuintaveoFolderCourseOverview::createState() const { return std::make_unique<OverviewState>(); }

}  // namespace app
