/*
 * Turns a course's flags, its purchase state and the flavor and remote settings into the ordered
 * tab list of its page. The handler emits a loading state, fetches the live classes, reads the
 * stored configuration, and passes course and configuration to tabsOf before it emits tabs and
 * live data together. tabsOf collects the tabs that apply and then sorts them, so the order of its
 * add calls matters just among tabs of equal position. An exception from the request onwards ends
 * in the error state for the same course id.
 */
#include "app/blocs/folder_course_content/folder_course_content_bloc.h"

#include <algorithm>
#include <stdexcept>

#include "app/config/default_config.h"
#include "app/config/flavor_config.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/error_text.h"
#include "app/helpers/vod_courses.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/config/configuration_model.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;
using Kind = FolderCourseTabKind;
using models::isFlagOn;

namespace {

// `vod_courses` in its text form; none when it is null.
std::vector<std::string> vodEntries(const models::JsonValue& value) {
  if (value.json().is_null()) return {};
  return vodCourseEntries(models::textForm(value));
}

// Which tabs a course asks for. The initial values are the answer for a course without tab
// control: live, content and tests on, the rest off.
struct Switches {
  bool live = true, content = true, tests = true;
  bool feed = false, telegram = false, allDoubts = false, myDoubts = false, demo = false, groups = false;
};

// Unless enableTabsControl reads "1", the single flags are not looked at: a course with
// showFeedTab on but no control gets no feed tab, and one with showTestTab off keeps its tests
// switch on.
Switches switchesOf(const models::AllCourseData& course) {
  if (models::textForm(course.enableTabsControl) != "1") return {};
  return {.live = isFlagOn(course.showLiveUpcomingTab), .content = isFlagOn(course.showContentTab),
          .tests = isFlagOn(course.showTestTab), .feed = isFlagOn(course.showFeedTab),
          .telegram = isFlagOn(course.showTelegramTab), .allDoubts = isFlagOn(course.showAllDoubtsTab),
          .myDoubts = isFlagOn(course.showMyDoubtsTab), .demo = isFlagOn(course.showDemoTab),
          .groups = isFlagOn(course.isGroupchatEnabled)};
}

// Turns a null configuration into an exception, which the load handler reports as its error state.
const ConfigurationModel& required(const ConfigurationModel* configuration) {
  if (!configuration) throw std::runtime_error("The remote configuration is not stored");
  return *configuration;
}

// A remote title, or the default when it is empty or blank.
std::string titleOr(const ConfigurationModel* configuration, ConfigValue FolderCourseRemoteConfig::*field, const char* fallback) {
  // The configuration is demanded before the field is looked at, so the fallback covers a missing
  // title, not a missing configuration.
  const auto& value = required(configuration).folderCourseRemoteConfig.*field;
  return value && !isBlank(*value) ? *value : fallback;
}

}  // namespace

std::vector<FolderCourseTab> FolderCourseContentBloc::tabsOf(const models::AllCourseData& course, bool hideOverview,
                                                             const ConfigurationModel* configuration) {
  const auto& config = FlavorConfig::instance();
  const auto& titles = config.folderCourseStyleConfig;
  const auto& ordering = config.courseTabOrdering;
  const bool bought = models::textForm(course.isPaid) == "1";
  const bool combo = models::textForm(course.isCombo) == "1";
  const auto on = switchesOf(course);

  std::vector<FolderCourseTab> tabs;
  auto add = [&](Kind kind, std::string label) { tabs.push_back({.kind = kind, .label = std::move(label)}); };
  if (!bought && !hideOverview) add(Kind::overview, titles.overviewTitle);
  if (on.live) add(Kind::live, titles.liveTitle);
  if (on.content && !combo) add(Kind::content, titles.contentTitle);
  // In review mode a combo gets neither this tab nor the content tab above.
  if (on.content && combo && !DefaultConfig::inReviewMode()) add(Kind::courses, titles.coursesTitle);
  if (on.demo) add(Kind::demo, titles.demoTitle);
  // A course that is not bought gets nothing from this block, whatever its switches say; its
  // tests, feed and VOD entries show no tab.
  if (bought) {
    using F = FolderCourseRemoteConfig;
    if (on.tests) add(Kind::tests, titles.testsTitle);
    if (on.feed) add(Kind::feed, titleOr(configuration, &F::FC_FEED_TITLE, "Feed"));
    if (on.telegram) add(Kind::telegram, titleOr(configuration, &F::FC_TELEGRAM_TITLE, "Telegram"));
    if (on.allDoubts) add(Kind::allDoubts, titleOr(configuration, &F::FC_ALL_DOUBTS_TITLE, "All Doubts"));
    if (on.myDoubts) add(Kind::myDoubts, titleOr(configuration, &F::FC_MY_DOUBTS_TITLE, "My Doubts"));
    if (on.groups) add(Kind::groups, titleOr(configuration, &F::FC_GROUPS_TITLE, "Groups"));
    const auto vods = vodEntries(course.vodCourses);
    // One entry, even a blank one, is enough to need the stored configuration, though the VOD
    // labels below come from the flavor settings.
    if (!vods.empty()) required(configuration);
    const std::string vodTitle = config.vodTitle.empty() ? "VOD" : config.vodTitle;
    for (std::size_t i = 0; i < vods.size(); ++i) {
      if (isBlank(vods[i])) continue;  // skipped, still counted
      // Numbered by place in the list, from 1: the entries 41, blank, 57 give "VOD 1" and "VOD 3"
      // with the default title.
      FolderCourseTab tab{.kind = Kind::vod, .label = vodTitle + " " + std::to_string(i + 1), .vodCourseId = vods[i]};
      // Keyed by the place from 0, so a custom label for "VOD 3" sits under 2.
      if (auto custom = ordering.vodTabLabels.find(static_cast<int>(i)); custom != ordering.vodTabLabels.end())
        tab.customLabel = custom->second;
      tabs.push_back(std::move(tab));
    }
  }
  // By position; VOD tabs share theirs and keep their order.
  std::stable_sort(tabs.begin(), tabs.end(), [&](const FolderCourseTab& a, const FolderCourseTab& b) {
    // The numeric value of the kind is the index, so positions needs an entry for each enumerator,
    // in the order of the enum.
    return ordering.positions[static_cast<std::size_t>(a.kind)] < ordering.positions[static_cast<std::size_t>(b.kind)];
  });
  return tabs;
}

FolderCourseContentBloc::FolderCourseContentBloc(NetworkHelper network)
    : Bloc(FolderCourseContentInitial{}), network_(std::move(network)) {
  on<LoadFolderCourseContentEvent>([this](LoadFolderCourseContentEvent event, Emitter<FolderCourseContentState>& emit) -> Future<void> {
    const std::string courseId = models::textForm(event.course.id);
    emit(FolderLevelCourseContentLoading{courseId});
    try {
      // Asked for every course, whether or not it shows a Live tab.
      models::Json query{{"course_id", courseId}, {"start", "-1"}, {"live_status", "1,2"}};
      auto live = co_await network_.getFolderCourseLive(std::move(query));
      storage::LocalRepo repo;
      auto configuration = co_await repo.getConfiguration();
      // The configuration stays owned here while tabsOf reads it through a plain pointer; the tabs
      // hold copies of its titles.
      auto tabs = tabsOf(event.course, event.hideOverview, configuration.get());
      emit(FolderLevelCourseContentLoaded{courseId, std::move(tabs), std::move(live)});
    } catch (...) {
      emit(FolderLevelCourseContentError{courseId, errorText(std::current_exception())});
    }
  });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::FolderCourseContentEvent, app::FolderCourseContentState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::FolderCourseContentBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::FolderCourseContentBloc);
