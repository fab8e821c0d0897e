/*
 * Shows the videos in the locally stored history and plays one when tapped. Each build starts a
 * new read of the store, and the future builder moves from spinner to error, empty notice or list
 * as the read ends. The list makes a card per entry and hands every card the same open function,
 * which leads back to the screen's own context and on to the shared play function.
 */
#include "app/screens/recent_activity/recent_activity_screen.h"

#include <nlohmann/json.hpp>

#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/helpers/recorded_helper.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/state_views.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using History = std::vector<models::VideoHistoryData>;
// Opens an entry from the page's own context: the cards are made afresh on every build of the
// page (the loader over it is one), so a card's context can be gone before the opening ends.
using OpenEntry = std::function<void(const models::VideoHistoryData&)>;

// Turns an empty text into none, so that callers need only one fallback: a title stored as ""
// shows "Unknown Video", just as a missing one does.
std::optional<std::string> textOf(const models::JsonValue& value) {
  auto text = models::asText(value.json());
  if (text && text->empty()) return std::nullopt;
  return text;
}

ViewRef historyCard(const OpenEntry& open, const models::VideoHistoryData& entry, int index) {
  const auto& item = entry.videoData;
  auto details = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                         .mainAxisSize = MainAxisSize::min,
                         .children = {Text(textOf(item.title).value_or("Unknown Video"),
                                           {.style = TextStyle{.color = Colors::black, .fontSize = 15, .fontWeight = FontWeight::w600},
                                            .maxLines = 2,
                                            .overflow = TextOverflow::ellipsis}),
                                      SizedBox({.height = 4}),
                                      Text(textOf(item.duration).value_or("00:00:00"),
                                           {.style = TextStyle{.color = Colors::grey, .fontSize = 12}})}});
  return GestureDetector(
      {.key = ValueKey<std::string>("recent-activity-card-" + std::to_string(index)),
       .onTap = [open, entry] { open(entry); },
       .child = Card({.color = Colors::white,
                      .margin = EdgeInsets::symmetric(12, 6),
                      .borderRadius = BorderRadius::circular(10),
                      .child = Padding({.padding = EdgeInsets::all(10),
                                        .child = Row({.children = {ImageBuilder({.imageUrl = textOf(item.thumbnail),
                                                                                 .height = 60,
                                                                                 .width = 80}),
                                                                   SizedBox({.width = 12}),
                                                                   Expanded({.child = details})}})})})});
}

// The item builder keeps its own copy of the history, since rows are built later, after the
// snapshot passed in may have been replaced.
ViewRef historyList(const History& history, ScrollController* controller, OpenEntry open) {
  return ListView::builder(
      static_cast<int>(history.size()),
      [history, open](BuildContext&, int index) -> ViewRef {
        try {
          return historyCard(open, history[static_cast<std::size_t>(index)], index);
        } catch (const std::exception& e) {
          // One bad entry must not take the others with it.
          dLog("Error building video history tile at index " + std::to_string(index) + ": " + e.what());
          // An empty box takes the failed entry's place, so the row count and the other indexes
          // hold: if entry 2 fails, entry 3 is still built as index 3.
          return SizedBox::shrink();
        }
      },
      {.key = ValueKey<std::string>("recent-activity-list"), .controller = controller, .physics = ScrollPhysics::always});
}

// Keeps only the scroll controller and the read counter; the history itself lives in the future
// builder's snapshot.
class RecentActivityScreenState final : public State<RecentActivityScreen> {
 public:
  ViewRef build(BuildContext&) override {
    // A new key each build: the store is read afresh every time the page is built.
    const int reading = ++readings_;
    auto body = FutureBuilder<History>(
        {.start = [] { return storage::LocalRepo().getVideoHistory(); },
         .builder = [this](BuildContext&, const AsyncSnapshot<History>& snapshot) -> ViewRef {
           // The order of these checks matters: an error is reported first, and the data is looked
           // into only once it is known to be there.
           if (snapshot.hasError()) return NoData({.message = "Error loading recent activity: " + errorText(snapshot.error)});
           if (!snapshot.hasData()) return Center({.child = CircularProgressIndicator()});
           if (snapshot.data->empty()) return NoData({.message = "No recent activity"});
           // The context is fetched at the moment of the tap, not stored when the list is built.
           return historyList(*snapshot.data, &_scrollController,
                              [this](const models::VideoHistoryData& entry) { playHistoryEntry(context(), entry); });
         },
         .restartKey = ValueKey<int>(reading)});
    return CustomScaffold({.body = body, .showDrawer = false, .backgroundColor = Colors::white, .title = "Recent Activity"});
  }

 private:
  ScrollController _scrollController;
  int readings_ = 0;
};

}  // namespace

// Plays an entry with the video and course details saved alongside it. The course counts as
// folder-wise only when its flag reads exactly "1"; a missing flag becomes "" and so means no.
void playHistoryEntry(BuildContext& context, const models::VideoHistoryData& entry) {
  const bool isFolderCourse = models::asText(entry.courseData.folderWiseCourse.json()).value_or("") == "1";
  // Detached, so this returns before the opening has finished. The caller must pass a context that
  // lasts until then, which is why the screen gives its own and not a card's.
  RecordedHelper::onVideoClick(context, entry.videoData, entry.courseData, isFolderCourse).detach();
}

std::unique_ptr<StateBase> RecentActivityScreen::createState() const { return std::make_unique<RecentActivityScreenState>(); }

}  // namespace app
