/*
 * Builds the dashboard page and sets its data loading. When its state starts, it sends a batch of
 * load events to the DashboardBloc, and a listener around the page turns some of the states that
 * come back into local storage writes or a follow-up load. Meanwhile the stored user record is
 * read, and once that read is done the page becomes one scrolling column. Which pieces go into the
 * column depends on the flavor configuration, on review mode and, for the test button, on the
 * signed-in account.
 */
#include "app/screens/dashboard/dashboard.h"

#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/config/default_config.h"
#include "app/config/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/page_route.h"
#include "app/screens/notifications/notification_testing_screen.h"
#include "app/screens/dashboard/sliders/dashboard_sliders.h"
#include "app/screens/featured/recent_courses.h"
#include "app/screens/home/nav_drawer.h"
#include "app/storage/local_repo.h"
#include "app/ui/dashboard_tiles_builder.h"
#include "app/ui/primary_tile_widget.h"
#include "app/screens/testimonials/testimonials.h"
#include "app/ui/screen_context.h"
#include "app/ui/social_media_widget.h"
#include "app/ui/state_views.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using UserRecord = std::optional<models::SignInData>;

// Adds the views in their order and skips null ones, so an empty entry in a flavor's custom list
// leaves no hole among the column's children.
void append(Views& children, const std::vector<ViewRef>& views) {
  for (const auto& view : views)
    if (view) children.push_back(view);
}

#ifdef NDEBUG
// Follows NDEBUG, the macro that also turns off assert, so a build that defines it can't show the
// test button whatever account is signed in.
constexpr bool developmentBuild = false;
#else
constexpr bool developmentBuild = true;
#endif

// Only the maker's test account sees it, and only in a development build.
bool showsTestNotification(const UserRecord& user) {
  // An edition without a test account has an empty string here. The emptiness check keeps a user
  // whose own email is empty from matching it: "" == "" would otherwise show the button.
  const std::string& account = FlavorConfig::instance().debugAccountEmail;
  return developmentBuild && user && !account.empty() && user->email == account;
}

// Opens the topic test screen; the typed topic stays with the dashboard.
ViewRef testNotificationButton(BuildContext& context, TextEditingController& topic) {
  return Center(TextButton({.key = ValueKey<std::string>("dashboard-test-notification"),
                            .onPressed = [&context, &topic] { moveTo(context, std::make_shared<NotificationTestingScreen>(topic)); },
                            .child = Text("Test Notification")}));
}

// Holds what must outlast a single build: the bloc pointer and the typed test topic. The column
// itself is put together anew in content() from the configuration, the review flag and the user
// record.
class DashboardViewState final : public State<Dashboard> {
 public:
  // The loads are sent here and not in build(), so a rebuild doesn't repeat them. Nothing waits
  // for an answer: the category and exam lists come back through onSignal(), while
  // DashboardSliders picks up the banners from the bloc itself. LoadConfiguration carries a
  // pointer to this state's context.
  void initState() override {
    dashBloc = &context().read<DashboardBloc>();
    dashBloc->add(LoadSliderData{"0"});
    dashBloc->add(LoadCourseCategories{});
    dashBloc->add(LoadQuizUniqueExamNames{});
    dashBloc->add(LoadFolderCourseCategories{});
    dashBloc->add(SubscribeMyCoursesNotifications{});
    dashBloc->add(LoadConfiguration{&context()});
  }

  ViewRef build(BuildContext&) override {
    // The listener is there from the start: the signals it answers may come before the
    // student's record has been read.
    ViewRef body = FutureBuilder<UserRecord>({.start = [] { return storage::LocalRepo().getUserData(); },
                                              .builder = [this](BuildContext& context, const AsyncSnapshot<UserRecord>& user) -> ViewRef {
                                                // A finished read without a record is not an error:
                                                // it is passed on as an empty user, and the page
                                                // then greets with "Hello, " and no name.
                                                if (user.connectionState != ConnectionState::done) return Loading();
                                                return content(context, user.data ? *user.data : UserRecord());
                                              }});
    return Scaffold({.body = BlocListener<DashboardBloc>([](BuildContext& context, const app::DashboardState& state) { onSignal(context, state); },
                                                         std::move(body)),
                     .drawer = NavDrawer(),
                     .backgroundColor = Color(0xFFF5F5F5)});
  }

 private:
  // The order of the pushes is the order on screen. Review mode swaps the carousel for a fixed
  // banner and leaves out the main tiles, the testimonials and the flavor's custom pieces; the
  // tile strip, recent courses and social media widget stay in both modes.
  ViewRef content(BuildContext& context, const UserRecord& user) {
    const auto& config = FlavorConfig::instance();
    // Read once per build, so that all the branches below agree on the mode.
    const bool review = DefaultConfig::inReviewMode();
    Views children;
    children.push_back(Text("Hello, " + (user ? user->name : std::string()),
                            {.key = ValueKey<std::string>("dashboard-greeting"),
                             .style = TextStyle{.color = Color(0xFF787878), .fontSize = 16}}));
    if (!review) {
      append(children, config.customWidgetsOnDashboardAboveSlider);
      children.push_back(std::make_shared<DashboardSliders>());
    } else {
      children.push_back(Image::asset(AssetHelper::sliderBanner().path,
                                      {.key = ValueKey<std::string>("dashboard-review-banner"),
                                       .height = UIHelper::units(context, 23),
                                       .fit = BoxFit::cover}));
    }
    if (!review) {
      children.push_back(MainTilesOnDashboardWidget());
      append(children, config.customWidgetsOnDashboardAboveTiles);
    }
    children.push_back(DashboardTilesBuilder());
    if (!review) append(children, config.customWidgetsOnDashboardBelowTiles);
    children.push_back(std::make_shared<RecentCourses>());
    if (!review) children.push_back(std::make_shared<Testimonials>());
    children.push_back(SizedBox({.height = 10}));
    children.push_back(std::make_shared<SocialMediaWidget>(SocialMediaWidgetOptions{.fromDashboard = true}));
    children.push_back(SizedBox({.height = 10}));
    // Depends on the build and the account, not on review mode.
    if (showsTestNotification(user)) children.push_back(testNotificationButton(context, testTopic_));
    if (!review) append(children, config.customWidgetsOnBottomOfDashboard);

    // Inside a scroll view the column takes the height of its children, hence the min size;
    // stretch gives them the full width.
    return SingleChildScrollView(Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                         .mainAxisSize = MainAxisSize::min,
                                         .children = std::move(children)}),
                                 {.key = ValueKey<std::string>("dashboard-column")});
  }

  // Static because it needs nothing of the state: the context and the bloc's signal are enough. A
  // state holds one alternative at a time, so at most one branch runs, and other kinds are
  // ignored.
  static void onSignal(BuildContext& context, const app::DashboardState& state) {
    storage::LocalRepo repo;
    if (const auto* social = std::get_if<SocialMediaDataUpdated>(&state)) {
      // The social media load is a second step, asked for once the bloc has said that it belongs
      // on the home page. With showInHome true but review mode on, nothing is sent.
      if (social->showInHome && !DefaultConfig::inReviewMode()) context.read<DashboardBloc>().add(LoadSocialMediaOnDashboard{});
    } else if (const auto* categories = std::get_if<CourseCategoriesLoaded>(&state)) {
      // The write is started and left to run, since the listener can't wait for it; the same goes
      // for the two lists below.
      repo.setCourseCategories(categories->categories).detach();
    } else if (const auto* folder = std::get_if<FolderCourseCategoriesLoaded>(&state)) {
      repo.setFolderCourseCategories(folder->categories).detach();
    } else if (const auto* exams = std::get_if<QuizUnqiueNamesLoaded>(&state)) {
      repo.setQuizUniqueExam(exams->exams).detach();
    }
  }

  DashboardBloc* dashBloc = nullptr;
  // The test button's tap handler refers to this controller, so it lives in the state and not in a
  // build.
  TextEditingController testTopic_;
};

}  // namespace

std::unique_ptr<StateBase> Dashboard::createState() const { return std::make_unique<DashboardViewState>(); }

}  // namespace app
