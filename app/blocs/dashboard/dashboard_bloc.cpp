/*
 * Gathers the parts of the dashboard from storage and network, each part with its own event and
 * state. Loading the configuration is the hub: it reads the stored configuration and, by its
 * flags, queues further events to this bloc and tiles to another. Since states of many kinds pass
 * through one stream, the latest of each kind is kept as well. Most network failures are only
 * logged, while the slider has an error state.
 */
#include "app/blocs/dashboard/dashboard_bloc.h"

#include <cctype>
#include <stdexcept>

#include "app/blocs/secondary_home/secondary_home_bloc.h"
#include "app/config/default_config.h"
#include "app/config/flavor_config.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/helpers/notification_helper.h"
#include "app/helpers/test_helper.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/config/configuration_model.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_keys.h"

namespace app {

using engine::Emitter;
using engine::Future;
using State = DashboardState;

namespace {

// The dashboard's loads fail quietly: the view hides what does not arrive.
void logFailure(const char* handler) { dLog(std::string(handler) + " - " + errorText(std::current_exception())); }

// Every run of decimal digits, in order.
std::vector<std::string> digitRuns(const std::string& text) {
  // For example, "12, 7" gives "12" and "7": the comma closes the first run, the space meets an
  // empty run and adds nothing, and the end of the text closes the second.
  std::vector<std::string> runs;
  std::string run;
  for (char c : text) {
    // The cast matters because isdigit is undefined for a negative char, which bytes outside ASCII
    // can be.
    if (std::isdigit(static_cast<unsigned char>(c))) {
      run += c;
    } else if (!run.empty()) {
      runs.push_back(std::move(run));
      // A moved-from string has no specified content, so it is cleared before the next run is
      // collected.
      run.clear();
    }
  }
  // A run that reaches the end of the text has no following character to close it, so it is added
  // here.
  if (!run.empty()) runs.push_back(std::move(run));
  return runs;
}

// The student's saved questions, refreshed beside the dashboard; an empty list leaves the ones
// the app holds. Started detached: a failure leaves them too and goes to the app's uncaught-error
// reporting, as no state of the dashboard speaks of it.
Future<void> refreshSavedQuestions(NetworkHelper network) {
  // The helper is taken by value and lives in the coroutine's frame, so this detached work does
  // not depend on the bloc that started it.
  auto rows = co_await network.getSavedQuestion();
  if (rows.empty()) co_return;
  // The question details are built before the rows are moved into storage on the next line.
  FlavorConfig::instance().savedQuestionsList = TestHelper().getQuestionDetailsList(rows, 1);
  co_await storage::LocalRepo().setSavedQuestions(std::move(rows));
}

}  // namespace

DashboardBloc::DashboardBloc(NetworkHelper network) : Bloc(DashboardIdle{}), network_(std::move(network)) {
  on<LoadSliderData>([this](LoadSliderData event, Emitter<State>& emit) { return loadSliderData(std::move(event), emit); });
  on<LoadCourseCategories>([this](LoadCourseCategories, Emitter<State>& emit) -> Future<void> {
    try {
      auto categories = co_await network_.getCourseCategories();
      // Emitted even for an empty list, unlike recent courses and testimonials, which then leave
      // the state as it is.
      emit(CourseCategoriesLoaded{std::move(categories)});
    } catch (...) {
      logFailure("LoadCourseCategories");
    }
  });
  on<LoadFolderCourseCategories>([this](LoadFolderCourseCategories, Emitter<State>& emit) -> Future<void> {
    try {
      // The folder catalogue stores the list first; the dashboard only refreshes it.
      storage::LocalRepo repo;
      auto stored = co_await repo.getFolderCourseCategories();
      // With nothing stored there is neither a request nor a state.
      if (stored.empty()) co_return;
      models::Json queries{{"folder_course", "1"}};
      auto categories = co_await network_.getCourseCategories(std::move(queries));
      emit(FolderCourseCategoriesLoaded{std::move(categories)});
    } catch (...) {
      logFailure("LoadFolderCourseCategories");
    }
  });
  on<LoadQuizUniqueExamNames>([this](LoadQuizUniqueExamNames, Emitter<State>& emit) -> Future<void> {
    try {
      auto exams = co_await network_.getQuizTitlesDetails();
      emit(QuizUnqiueNamesLoaded{std::move(exams)});
    } catch (...) {
      logFailure("LoadQuizUniqueExamNames");
    }
  });
  on<LoadConfiguration>([this](LoadConfiguration event, Emitter<State>& emit) { return loadConfiguration(event, emit); });
  on<LoadRecentCourses>([this](LoadRecentCourses, Emitter<State>& emit) -> Future<void> {
    try {
      auto courses = co_await network_.getRecentCourses();
      // An empty reply emits nothing, so courses shown earlier are not replaced by an empty list.
      if (!courses.empty()) emit(RecentCoursesLoaded{std::move(courses)});
    } catch (...) {
      logFailure("LoadRecentCourses");
    }
  });
  on<LoadTestimonials>([this](LoadTestimonials, Emitter<State>& emit) -> Future<void> {
    try {
      auto testimonials = co_await network_.getTestimonials();
      if (!testimonials.empty()) emit(TestimonialsLoaded{std::move(testimonials)});
    } catch (...) {
      logFailure("LoadTestimonials");
    }
  });
  on<LoadShareTestimonialsWidget>([](LoadShareTestimonialsWidget, Emitter<State>& emit) -> Future<void> {
    emit(ShowShareTestimonialsWidget{});
    co_return;
  });
  on<LoadSocialMediaData>([this](LoadSocialMediaData event, Emitter<State>& emit) { return loadSocialMediaData(event, emit); });
  on<LoadSocialMediaOnDashboard>([](LoadSocialMediaOnDashboard, Emitter<State>& emit) -> Future<void> {
    emit(ShowSocialMedia{});
    co_return;
  });
  on<SubscribeMyCoursesNotifications>(
      [this](SubscribeMyCoursesNotifications, Emitter<State>&) { return subscribeMyCoursesNotifications(); });
  on<CheckAppCategory>([this](CheckAppCategory, Emitter<State>& emit) { return checkAppCategory(emit); });
  on<LoadMainTiles>([](LoadMainTiles event, Emitter<State>& emit) -> Future<void> {
    emit(PrimaryTileDataUpdated{std::move(event.configuration)});
    co_return;
  });
}

// Each alternative of the state variant has its own slot, so a slider state arriving after recent
// courses does not push them out. A newer state of the same alternative overwrites the older one.
void DashboardBloc::onChange(const State&, const State& next) { latest_[next.index()] = next; }

Future<void> DashboardBloc::loadSliderData(LoadSliderData event, Emitter<State>& emit) {
  try {
    storage::LocalRepo repo;
    const std::string userId = co_await repo.getUserId();
    models::Json queries{{"start", event.start}, {"userid", userId}};
    // The slider alone tells its listeners about an empty list and about a failure, so both
    // outcomes have a state.
    auto sliders = co_await network_.getSlider(std::move(queries));
    if (sliders.empty())
      emit(SliderNoData{});
    else
      emit(SliderLoaded{std::move(sliders)});
  } catch (...) {
    emit(SliderError{errorText(std::current_exception())});
  }
}

Future<void> DashboardBloc::loadConfiguration(LoadConfiguration event, Emitter<State>& emit) {
  // Looked up before the first wait: the dashboard's context may be gone by the time the
  // configuration is read, the app-wide tile bloc is not.
  SecondaryHomeBloc* tiles = event.context ? event.context->maybeRead<SecondaryHomeBloc>() : nullptr;
  try {
    storage::LocalRepo repo;
    auto configuration = co_await repo.getConfiguration();
    // Thrown only to reach the catch below: a missing configuration is logged, and no tile,
    // follow-up event or state goes out.
    if (!configuration) throw std::runtime_error("Configuration error");
    if (tiles) tiles->add(LoadDashBoardTiles{configuration});
    const auto& basic = configuration->basicRemoteConfig;
    const bool review = DefaultConfig::inReviewMode();
    if (isOn(basic.FEATURED_FOLDER_COURSES_IN_HOME)) add(LoadRecentCourses{});
    // Queued whatever the flag says, because the links are also stored for use elsewhere; the flag
    // only travels along to the emitted state.
    add(LoadSocialMediaData{isOn(basic.SHOW_SOCIALS_IN_HOME)});
    // Testimonials, the share widget and the main tiles are held back in review mode. Recent
    // courses and social links do not depend on it.
    if (isOn(basic.SHOW_TESTIMONIALS) && !review) add(LoadTestimonials{});
    if (isOn(basic.TESTIMONIAL_DISPLAY) && !review) add(LoadShareTestimonialsWidget{});
    if (!review) add(LoadMainTiles{configuration});
    // Detached, so the configuration state below does not wait for the saved questions.
    if (isOn(configuration->testRemoteConfig.ENABLE_TEST_BOOKMARK)) refreshSavedQuestions(network_).detach();
    emit(UserConfiguration{configuration});
  } catch (...) {
    logFailure("LoadConfiguration");
  }
}

Future<void> DashboardBloc::loadSocialMediaData(LoadSocialMediaData event, Emitter<State>& emit) {
  try {
    auto links = co_await network_.getSocialLinkJson();
    if (links.empty()) co_return;
    // Stored before the state goes out, so a listener reacting to it already finds the new links.
    DefaultConfig::setSocialLinksToFlavorConfig(links);
    emit(SocialMediaDataUpdated{event.showInHome});
  } catch (...) {
    logFailure("LoadSocialMediaData");
  }
}

Future<void> DashboardBloc::subscribeMyCoursesNotifications() {
  storage::LocalRepo repo;
  auto courses = co_await repo.getMyCourses();
  // Returning here leaves the stored topic list as it was, rather than overwriting it with an
  // empty one.
  if (courses.empty()) co_return;
  std::vector<std::string> topics;  // insertion-ordered, each once
  for (const auto& course : courses) {
    const std::string topic = NotificationHelper::courseTopic(models::textForm(course.courseSlug), models::textForm(course.isPaid));
    // Detached, so the loop does not wait for one subscription before starting the next. The log
    // line below therefore marks a started subscription, not a confirmed one.
    NotificationHelper::subscribeToTopics({topic}).detach();
    dLog("Subscribed to " + topic);
    // Only the stored list is freed of duplicates; two courses with the same topic still subscribe
    // twice.
    if (std::find(topics.begin(), topics.end(), topic) == topics.end()) topics.push_back(topic);
  }
  storage::LocalRepo::setSlugs(std::move(topics), storage::keys::kMyCoursesSlugsList);
}

// Decides whether the user must still choose app categories, from the account's text and the
// locally stored list. Stored categories settle it at once, whatever the account says. Without
// them, an account that names a single category has it looked up and stored here.
Future<void> DashboardBloc::checkAppCategory(Emitter<State>& emit) {
  storage::LocalRepo repo;
  auto user = co_await repo.getUserData();
  auto stored = co_await storage::LocalRepo::getAppCategories();
  // A missing user counts as one without a category.
  const std::string appCategory = user ? user->appCategory : "";
  if (appCategory.empty() && stored.empty()) {
    emit(NeedAppCategorySetup{});
    co_return;
  }
  if (!stored.empty()) {
    emit(AppCategorySetupComplete{});
    co_return;
  }
  const auto ids = digitRuns(appCategory);
  // Two or more ids lead to the setup: "3,8" gives two and stops here, while "3" gives one and
  // goes on to the lookup.
  if (ids.size() >= 2) {
    emit(NeedAppCategorySetup{});
    co_return;
  }
  auto all = co_await network_.getAppCategories();
  // Ids are compared as text, so "07" would not match "7". The chosen categories keep the order of
  // the network's list.
  std::vector<AppCategoryData> chosen;
  for (auto& category : all)
    if (std::find(ids.begin(), ids.end(), category.id) != ids.end()) chosen.push_back(std::move(category));
  // Awaited before the state is emitted, so whoever reacts to it can already read the stored
  // choice.
  co_await storage::LocalRepo::setAppCategories(std::move(chosen));
  emit(AppCategorySetupComplete{});
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::DashboardEvent, app::DashboardState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::DashboardBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::DashboardBloc);
