/*
 * Lists the content of a folder course, with one state for the first level and one for a folder
 * below it. Both send load events to a bloc, listen to its states and draw the list, a loader, an
 * error with retry or an empty notice from them. Scrolling near the end asks for the next page,
 * guarded by the shared Pager. The first level owns its bloc, while the sub-folder state borrows
 * one from the context and must not close it. Going back from a sub-folder asks the back-end for
 * the folders above, then closes the screen or replaces it by the parent's list.
 */
#include "app/screens/folder_courses/folder_content_screens.h"

#include "app/api/network_helper.h"
#include "app/blocs/folder_content/folder_initial_content_bloc.h"
#include "app/blocs/folder_content/sub_folder_content_bloc.h"
#include "app/helpers/page_route.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"
#include "app/screens/folder_courses/folder_content_search_bar.h"
#include "app/screens/folder_courses/folder_content_tiles.h"
#include "app/ui/common_app_bar.h"
#include "app/ui/state_views.h"
#include "engine/core/timer.h"
#include "engine/nav/navigator.h"
#include "engine/nav/will_pop_scope.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::textForm;

// The next page is asked for this far before the end: with a scroll extent of 1000, from position
// 800 on.
constexpr double kPagingDistance = 200;
constexpr auto kLoaderOff = std::chrono::milliseconds(500);
constexpr int kPage = static_cast<int>(kFolderContentPageSize);

// A JSON null reads as empty text here, so callers need no null check of their own.
std::string text(const models::JsonValue& value) { return value.json().is_null() ? "" : textForm(value); }

// The paging of both lists: the page loader is the one guard against overlapping pages, and it
// goes off 500 ms after the bloc settles.
struct Pager {
  bool pageLoader = false;
  // Offset sent as "start": 0 for the first page, then kPage, then twice kPage. It also tells a
  // first load from a later one when the loader is chosen.
  int start = 0;
  Timer loaderOff;
};

// Gives the list inside a state of type Loaded, or null for the other states. The pointer leads
// into the state passed in, so it must not be kept after that state is gone; callers copy what
// they need for later.
template <class Loaded>
const FolderContentList* listOf(const auto& state) {
  const auto* loaded = std::get_if<Loaded>(&state);
  return loaded ? &loaded->list : nullptr;
}

class FirstLevelState final : public State<FolderLevelCourseContentScreen> {
 public:
  bool wantKeepAlive() const override { return true; }

  void initState() override {
    // A given VOD course id takes the place of the course's own id in the requests and in the
    // search bar.
    courseId_ = view().vodCourseId ? *view().vodCourseId : textForm(view().course.id);
    bloc_ = std::make_shared<FolderInitialContentBloc>(NetworkHelper());
    // Listening starts before the first event is added, so the answer to it cannot be missed.
    subscription_ = bloc_->stream().listen([this](const FolderInitialContentState& state) { onState(state); });
    loadFirstPage();
  }

  void loadFirstPage() {
    // Also the retry after an error. Without the reset, a retry after a failed later page would
    // ask for the root with an old offset in mind, and listArea would not show its loader.
    pager_.start = 0;
    bloc_->add(LoadFolderInitialContent{{{"start", "0"}, {"course_id", courseId_}, {"parent_id", "-1"}}});
  }

  void dispose() override {
    // The subscription ends before the bloc closes, so nothing sent during closing reaches a state
    // that is going away.
    subscription_.cancel();
    bloc_->close();
  }

  ViewRef build(BuildContext&) override {
    Views column;
    if (searchBar_)
      column.push_back(std::make_shared<FolderCourseContentBasedSearchBar>(FolderContentSearchBarOptions{
          .courseId = courseId_, .parentId = parentId_.value_or("-1"), .firstLevel = true, .controller = &search_}));
    column.push_back(Expanded({.child = BlocBuilder<FolderInitialContentBloc>(
                                   [this](BuildContext&, const FolderInitialContentState& state) { return listArea(state); },
                                   {.bloc = bloc_.get()})}));
    // The page loader stands below the list as a child of the column, so the items stay on screen
    // above it.
    if (pager_.pageLoader) column.push_back(Loading());
    // Offers this state's own bloc to the views below; the search bar finds it there through its
    // context when firstLevel is set.
    return BlocProvider<FolderInitialContentBloc>::value(
        *bloc_, Container({.color = Colors::white, .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)})}));
  }

 private:
  ViewRef listArea(const FolderInitialContentState& state) {
    if (const auto* list = listOf<FolderInitialContentLoaded>(state)) {
      // Items, history and course are copied into the row builder, because rows are built later,
      // while scrolling, when the bloc may already hold another state.
      const auto items = list->items;
      const auto history = list->watchHistory;
      const auto course = view().course;
      return ListView::builder(
          static_cast<int>(items.size()),
          [items, history, course](BuildContext&, int index) -> ViewRef {
            return StyleHelper::getFolderCourseContentCard(items[static_cast<std::size_t>(index)], course, history);
          },
          {.onScroll = [this](const ScrollMetrics& metrics) { onScroll(metrics); }});
    }
    // Only a first page takes the whole area for its loader; later pages have the one under the
    // list.
    if (std::holds_alternative<FolderInitialContentLoading>(state) && pager_.start == 0) return Loading();
    if (std::holds_alternative<FolderInitialContentError>(state)) return UIHelper::commonErrorMessage(guarded([this] { loadFirstPage(); }));
    if (std::holds_alternative<FolderInitialContentNoData>(state)) return NoData({.message = "No Contents Available"});
    return SizedBox::shrink();
  }

  void onState(const FolderInitialContentState& state) {
    const auto* list = listOf<FolderInitialContentLoaded>(state);
    // Loaded, empty and failed all count as settled; a loading state does not. The extra wait also
    // keeps the guard up for scroll events that come just after a page arrives.
    if (list || std::holds_alternative<FolderInitialContentNoData>(state) || std::holds_alternative<FolderInitialContentError>(state))
      pager_.loaderOff = Timer::oneShot(kLoaderOff, guarded([this] { setState([&] { pager_.pageLoader = false; }); }));
    // An empty list changes nothing here: front() needs an item, and the search bar, once shown,
    // stays.
    if (list && !list->items.empty()) {
      setState([&] {
        parentId_ = text(list->items.front().parentId);
        hasMore_ = list->hasMore;
        searchBar_ = true;
      });
    }
  }

  void onScroll(const ScrollMetrics& metrics) {
    if (metrics.pixels < metrics.maxScrollExtent - kPagingDistance || pager_.pageLoader || !hasMore_) return;
    // Set before the request goes out, so that further scroll events near the end return at the
    // guard above.
    setState([&] { pager_.pageLoader = true; });
    fetchMore();
  }

  void fetchMore() {
    const auto* list = listOf<FolderInitialContentLoaded>(bloc_->state());
    // Search results are not paged. As no event is sent in this case, no answer would come to
    // switch the loader off, so it is done here at once.
    if (!list || !list->hasMore || list->isSearch) {
      setState([&] { pager_.pageLoader = false; });
      return;
    }
    pager_.start += kPage;
    // Later pages name the parent folder found on the first item, where the first request could
    // only send "-1".
    const std::string parent = list->items.empty() ? "-1" : text(list->items.front().parentId);
    bloc_->add(LoadFolderInitialContent{{{"start", std::to_string(pager_.start)}, {"course_id", courseId_}, {"parent_id", parent}}});
  }

  std::string courseId_;
  std::shared_ptr<FolderInitialContentBloc> bloc_;
  StreamSubscription subscription_;
  TextEditingController search_;
  Pager pager_;
  std::optional<std::string> parentId_;
  bool hasMore_ = true;
  bool searchBar_ = false;
};

class SubFolderState final : public State<SubFolderContentScreen> {
 public:
  bool wantKeepAlive() const override { return true; }

  void initState() override {
    // Taken from the context and not owned, so dispose cancels only the subscription and leaves
    // the bloc open for its other users.
    bloc_ = &context().read<SubFolderContentBloc>();
    subscription_ = bloc_->stream().listen([this](const SubFolderContentState& state) { onState(state); });
    // Sent on every creation, because the shared bloc may still hold another folder's list.
    bloc_->add(LoadSubFolderContent{query("0")});
  }

  void dispose() override { subscription_.cancel(); }

  ViewRef build(BuildContext& context) override {
    Views column;
    // The arrow and the system's back both end in goUp, so they follow the same rule; the flag
    // tells which one asked.
    if (view().showAppBar)
      column.push_back(commonAppBar({.leading = IconButton({.onPressed = [this] { goUp(false).ignore(); },
                                                             .tooltip = "Back",
                                                             .child = Icon(Icons::arrowBack, {.color = Colors::white})})}));
    if (searchBar_)
      column.push_back(std::make_shared<FolderCourseContentBasedSearchBar>(
          FolderContentSearchBarOptions{.courseId = view().courseId, .parentId = view().folderId}));
    column.push_back(Expanded({.child = BlocBuilder<SubFolderContentBloc>(
                                   [this](BuildContext&, const SubFolderContentState& state) { return listArea(state); })}));
    if (pager_.pageLoader) column.push_back(Center(CircularProgressIndicator()));
    (void)context;
    return WillPopScope({.onWillPop = [this] { return goUp(true); },
                         .child = Container({.color = Colors::white,
                                             .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)})})});
  }

 private:
  // Builds the request for one page of this folder. The type is added only when the list is kept
  // to one kind, as "pdf" for example; otherwise the key is absent.
  FolderQuery query(std::string start) const {
    FolderQuery asked{{"start", std::move(start)}, {"course_id", view().courseId}, {"parent_id", view().folderId}};
    if (view().type) asked["type"] = typeValue(*view().type);
    return asked;
  }

  ViewRef listArea(const SubFolderContentState& state) {
    if (const auto* list = listOf<SubFolderContentLoaded>(state)) {
      const auto items = list->items;
      const auto history = list->watchHistory;
      const auto course = view().course;
      const std::string type = view().type ? typeValue(*view().type) : std::string();
      return ListView::builder(
          static_cast<int>(items.size()),
          [items, history, course, type](BuildContext&, int index) -> ViewRef {
            return StyleHelper::getSubFolderContentCard(items[static_cast<std::size_t>(index)], course, type, history);
          },
          {.onScroll = [this](const ScrollMetrics& metrics) { onScroll(metrics); }});
    }
    if (std::holds_alternative<SubFolderContentLoading>(state) && pager_.start < 1) return Center(CircularProgressIndicator());
    if (std::holds_alternative<SubFolderContentError>(state))
      return UIHelper::commonErrorMessage(guarded([this] {
        // Back to the first page, so that the loader takes the whole area again during the retry.
        pager_.start = 0;
        bloc_->add(LoadSubFolderContent{query("0")});
      }));
    if (std::holds_alternative<SubFolderContentNoData>(state)) return NoData({.message = "No Contents Available"});
    return SizedBox::shrink();
  }

  void onState(const SubFolderContentState& state) {
    const auto* list = listOf<SubFolderContentLoaded>(state);
    // Unlike on the first level, an empty loaded list is enough to bring up the search bar, since
    // the parent id comes from the view and not from an item.
    if (list && !searchBar_) setState([&] { searchBar_ = true; });
    if (list || std::holds_alternative<SubFolderContentNoData>(state) || std::holds_alternative<SubFolderContentError>(state))
      pager_.loaderOff = Timer::oneShot(kLoaderOff, guarded([this] { setState([&] { pager_.pageLoader = false; }); }));
  }

  void onScroll(const ScrollMetrics& metrics) {
    if (metrics.pixels < metrics.maxScrollExtent - kPagingDistance || pager_.pageLoader) return;
    setState([&] { pager_.pageLoader = true; });
    const auto* list = listOf<SubFolderContentLoaded>(bloc_->state());
    // Checked after the loader is switched on, so each way out without a request must switch it
    // off again.
    if (!list || list->isSearch || !list->hasMore) {
      setState([&] { pager_.pageLoader = false; });
      return;
    }
    pager_.start += kPage;
    bloc_->add(LoadSubFolderContent{query(std::to_string(pager_.start))});
  }

  // The back arrow pops under the course's root; the back rule answers whether to close.
  Future<bool> goUp(bool byBackRule) {
    auto& context = this->context();
    const bool closes = co_await handleBackNavigation(context, view().courseId, view().course, view().folderId);
    // Under the back rule the returned true already lets the navigator close the screen; popping
    // here as well would close a second one. The wait above may outlast the screen, hence the
    // mounted check.
    if (closes && !byBackRule && mounted()) Navigator::of(context).pop();
    co_return closes;
  }

  SubFolderContentBloc* bloc_ = nullptr;
  StreamSubscription subscription_;
  Pager pager_;
  bool searchBar_ = false;
};

}  // namespace

std::string typeValue(FolderContentType type) {
  switch (type) {
    case FolderContentType::pdf: return "pdf";
    case FolderContentType::test: return "test";
    case FolderContentType::video: return "video";
  }
  // Reached only by a value outside the enum; the switch has no default case, which lets a
  // compiler warn when a new kind is added.
  return "";
}

FolderLevelCourseContentScreen::FolderLevelCourseContentScreen(models::AllCourseData course, std::optional<std::string> vodCourseId,
                                                               std::string pageKey)
    : course(std::move(course)), vodCourseId(std::move(vodCourseId)) {
  // The key comes from the caller, so two pages of the same class can be told apart.
  key = ValueKey<std::string>(std::move(pageKey));
}
std::unique_ptr<StateBase> FolderLevelCourseContentScreen::createState() const { return std::make_unique<FirstLevelState>(); }

SubFolderContentScreen::SubFolderContentScreen(SubFolderContentOptions options) : SubFolderContentOptions(std::move(options)) {
  // folderId is the base's member, already filled by the move; the options parameter must not be
  // read any more. Folder "42" gets the key "sub-folder-42".
  key = ValueKey<std::string>("sub-folder-" + folderId);
}
std::unique_ptr<StateBase> SubFolderContentScreen::createState() const { return std::make_unique<SubFolderState>(); }

// Looks two levels up. The first request finds the parent of the current folder, the second the
// parent of that one. If the second finds nothing, the answer is true and the caller closes;
// otherwise the parent's list replaces this screen. The ids and the course are taken by value
// because the coroutine still needs them after its waits.
Future<bool> handleBackNavigation(BuildContext& context, std::string courseId, models::AllCourseData course, std::string folderId) {
  NetworkHelper network;
  models::Json first{{"start", "-1"}, {"course_id", courseId}, {"current_folder_id", folderId}};
  std::optional<std::vector<models::ContentParentData>> above;
  try {
    above = co_await network.getContentFolderParent(std::move(first));
  } catch (...) {
    co_return false;  // the screen stays
  }
  // Without a parent there is nothing to go up to, so the screen stays, as after a failed request.
  if (!above || above->empty()) co_return false;
  const models::ContentParentData parent = above->front();
  models::Json second{{"start", "-1"}, {"course_id", parent.courseId.value_or("")}, {"current_folder_id", parent.id.value_or("")}};
  std::optional<std::vector<models::ContentParentData>> grand;
  try {
    grand = co_await network.getContentFolderParent(std::move(second));
  } catch (...) {
    co_return false;
  }
  if (!grand || grand->empty()) co_return true;  // the parent is the course's root
  // The screen may have gone during the two requests, and its context cannot be navigated from
  // then.
  if (!context.mounted()) co_return false;
  // Replacing keeps one sub-folder screen on the stack however deep the user went. No type is
  // passed, so the parent's list shows all kinds.
  moveTo(context,
         std::make_shared<SubFolderContentScreen>(SubFolderContentOptions{
             .showAppBar = true, .folderId = parent.id.value_or(""), .courseId = parent.courseId.value_or(""), .course = std::move(course)}),
         {.pushReplacement = true});
  // The replacement has already taken place; true would make the caller pop the new screen.
  co_return false;
}

}  // namespace app
