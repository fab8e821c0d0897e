/*
 * Draws job alerts by category. Each list asks JobAlertsBloc for its own category as it starts,
 * the answer comes back as a bloc state, and listArea turns that state into cards, an empty text,
 * an error or a spinner. The tabs share one bloc, so a state has to match on category as well as
 * on kind before a list uses it. A card's button hands the alert's link to the document opener, or
 * shows a message when there is no link.
 */
#include "app/screens/job_alerts/job_alerts.h"

#include "app/blocs/category_state.h"
#include "app/blocs/job_alerts/job_alerts_bloc.h"
#include "app/helpers/document_link.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/state_views.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// The list area follows only the states of this list's own category.
ViewRef listArea(const JobAlertsState& state, const std::string& category, const std::string& emptyText) {
  // A state of the right kind but for another category falls through all three tests to the
  // spinner. With category "1", a JobCategoryLoaded for "2" gives Loading. The first build can
  // meet this, as buildWhen filters only later states.
  if (const auto* loaded = std::get_if<JobCategoryLoaded>(&state); loaded && loaded->category == category)
    return std::make_shared<CustomListBuilder>(CustomListBuilderOptions{
        .itemCount = static_cast<int>(loaded->list.size()),
        .itemBuilder = [list = loaded->list](BuildContext&, int index) -> ViewRef {
          // Rows may be built after the bloc has moved to another state, so the closure holds its
          // own copy of the list instead of the loaded pointer. itemCount comes from the same
          // list, which keeps index in range.
          return std::make_shared<VacancyCard>(list[static_cast<std::size_t>(index)]);
        },
        .shrinkWrap = false});
  if (const auto* none = std::get_if<NoJobCategory>(&state); none && none->category == category)
    return std::make_shared<NoData>(NoDataOptions{.message = emptyText});
  if (const auto* error = std::get_if<JobAlertsError>(&state); error && error->category == category)
    return Center(Text(error->message, {.textAlign = TextAlign::center}));
  return std::make_shared<Loading>();
}

class JobAlertListState final : public State<JobAlertList> {
 public:
  // initState runs once for the State, so a rebuild sends no second request.
  void initState() override { context().read<JobAlertsBloc>().add(LoadJobCategory{"-1", view().category()}); }

  ViewRef build(BuildContext&) override {
    // Copied out by value because the builder closures can run after this build has returned.
    const std::string category = view().category(), emptyText = view().emptyText(), heading = view().heading();
    ViewRef list = BlocBuilder<JobAlertsBloc>(
        [category, emptyText](BuildContext&, const JobAlertsState& state) { return listArea(state, category, emptyText); },
        // The other tabs' answers leave this list as it is.
        {.buildWhen = [category](const JobAlertsState&, const JobAlertsState& next) { return answersCategory(next, category); }});
    Views column;
    // An empty heading, the default in JobAlertList, adds neither the text nor the 8 of space
    // under it.
    if (!heading.empty()) {
      column.push_back(Padding({.padding = EdgeInsets::only(12, 10, 12, 0),
                                .child = Text(heading, {.style = TextStyle{.fontSize = 21, .fontWeight = FontWeight::bold}})}));
      column.push_back(SizedBox({.height = 8}));
    }
    // Expanded gives the list the height left under the heading, and with shrinkWrap false it
    // scrolls inside that space.
    column.push_back(Expanded({.child = list}));
    return std::make_shared<CustomScaffold>(CustomScaffoldOptions{
        .body = Column({.crossAxisAlignment = CrossAxisAlignment::start, .children = std::move(column)}),
        .showAppBar = view().showAppBar,
        .backgroundColor = Colors::white});
  }
};

}  // namespace

std::unique_ptr<StateBase> JobAlertList::createState() const { return std::make_unique<JobAlertListState>(); }

// The tab lists keep their default showAppBar of false and the scaffold has no bar either, so the
// title is drawn once, by TabLayout.
ViewRef JobAlertsCombinedScreen::build(BuildContext&) const {
  TabLayoutTabs tabs{{"Vacancy", std::make_shared<JobAlertVacancy>()},
                     {"Result", std::make_shared<JobAlertResult>()},
                     {"Admit Card", std::make_shared<JobAlertAdmitCard>()}};
  return std::make_shared<CustomScaffold>(CustomScaffoldOptions{
      .body = std::make_shared<TabLayout>(TabLayoutOptions{.title = title,
                                                           .tabs = std::move(tabs),
                                                           .initialIndex = 0,
                                                           .useNestedScroll = true,
                                                           .marqueeTitle = false,
                                                           .useButtonsTabBar = true}),
      .showAppBar = false,
      .backgroundColor = Colors::white});
}

ViewRef VacancyCard::build(BuildContext& context) const {
  // The alert is copied because the button is pressed after build has returned. The context is
  // only referenced, so it has to be alive at the tap.
  auto view = [&context, alert = alert] {
    if (UIHelper::isStringNOE(alert.link)) return UIHelper::showMessage(context, "Url is empty");
    // The braces fill thumbnail, name and type in that order; the values are the same for every
    // alert, whatever its category.
    openDocumentLink(context, models::CourseWiseDownloadData{"", "Others", "others"}, alert.title, alert.id, alert.link, std::nullopt);
  };
  // The picture's height of 94 is the card's 110 less the padding of 8 above and 8 below, so the
  // two change together.
  return Container({.height = 110,
                    .padding = EdgeInsets::all(8),
                    .margin = EdgeInsets::symmetric(10, 5),
                    .decoration = BoxDecoration{.color = Colors::white,
                                                .borderRadius = BorderRadius::circular(10),
                                                .border = Border::all(BorderSide{.color = Color(0xFFE0E0E0), .width = 1})},
                    .child = Row({.children = {std::make_shared<ImageBuilder>(ImageBuilderOptions{.imageUrl = alert.image, .height = 94, .width = 130}),
                                               SizedBox({.width = 12}),
                                               Expanded({.child = Column({.mainAxisAlignment = MainAxisAlignment::spaceBetween,
                                                                          .crossAxisAlignment = CrossAxisAlignment::start,
                                                                          .children = {Text(alert.title, {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold},
                                                                                                          .maxLines = 2,
                                                                                                          .overflow = TextOverflow::ellipsis}),
                                                                                       PrimaryButton({.onPressed = view, .text = "View", .fontSize = 13,
                                                                                                      .padding = EdgeInsets::symmetric(16, 6)})}})})}})});
}

}  // namespace app
