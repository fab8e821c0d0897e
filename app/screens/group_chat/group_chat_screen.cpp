/*
 * Runs a group chat room: a first page of messages, a live stream for what follows, older pages on
 * scrolling back, and the pinned message above them. messages_ is kept oldest first, with oldest_
 * and newest_ marking where the next older page and the live stream begin. The live stream is
 * opened only after the first page has loaded, since its start point comes from that page. The
 * pinned message and the user's id are read independently and may arrive before or after the
 * messages.
 */
#include "app/screens/group_chat/group_chat_screen.h"

#include <chrono>

#include "app/firebase/firebase_helper.h"
#include "app/helpers/date_helpers.h"
#include "app/helpers/logging.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/chat/chat_days.h"
#include "app/models/json.h"
#include "app/models/live/live_comment_model.h"
#include "app/storage/local_repo.h"
#include "app/ui/chat/chat_bubble_selector.h"
#include "app/ui/chat/chat_input_field.h"
#include "app/ui/chat/chat_message_list.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/material_icon.h"
#include "app/ui/screen_context.h"
#include "engine/core/stream.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::ChatData;
using platform::firebase::DatabaseEvent;

// The room's pinned message: who pinned it, its text and its time ("hh:mm a").
ViewRef pinnedCard(const models::PinnedComment& pinned) {
  // Only the time of day is shown, so a message pinned at 13:05 reads "01:05 PM" whatever its
  // date.
  const auto time = UIHelper::getFormattedDate(std::chrono::system_clock::time_point(std::chrono::milliseconds(pinned.postedAtMs())), "hh:mm a");
  const auto userId = models::textForm(pinned.userId);
  // A null name is passed on as no name at all, so that the header can tell it from a name that is
  // text.
  const auto userName = pinned.userName.isNull() ? std::optional<std::string>() : std::optional(models::textForm(pinned.userName));
  return Card({.color = Color(0xFFFFF8E1),
               .child = Padding({.padding = EdgeInsets::all(8),
                                 .child = Row({.crossAxisAlignment = CrossAxisAlignment::start,
                                               .children = {Icon(materialIcon("push_pin"), {.size = 18, .color = Color(0xFF6D4C41)}),
                                                            SizedBox({.width = 8}),
                                                            Expanded({.child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                                                       .children = {chatSenderHeader(userId, userName),
                                                                                                    Text(pinned.userComment.value_or(""))}})}),
                                                            Text(time, {.style = TextStyle{.color = Colors::grey, .fontSize = 11}})}})})});
}

class GroupChatScreenState final : public State<GroupChatScreen> {
 public:
  // The three reads do not wait for each other. Until the user's id arrives, or if reading it
  // fails, userId_ is unset and the list is drawn without it.
  void initState() override {
    lifetime.run([this] { return _loadInitialMessages(); }).detach();
    followPinned();
    storage::LocalRepo().getUserId().then(guarded([this](std::string id) { setState([&] { userId_ = std::move(id); }); }),
                                          [](std::exception_ptr) {});
  }

  // Both subscriptions are let go here and not left until the state object is destroyed.
  void dispose() override {
    liveSubscription_ = {};
    pinnedSubscription_ = {};
  }

  ViewRef build(BuildContext&) override {
    const auto& screen = view();
    Views column;
    if (pinned_) column.push_back(pinnedCard(*pinned_));
    if (loadingOlder_) column.push_back(Padding({.padding = EdgeInsets::all(6), .child = Center({.child = CircularProgressIndicator()})}));
    // The list takes the height left over by the pinned card, the spinner and the input field, so
    // it shrinks when one of them appears.
    column.push_back(Expanded({.child = chatMessageList(messages_, scrollController_,
                                                       {.isGroupChat = true, .userId = userId_,
                                                        .onScroll = [this](const ScrollMetrics& m) { _scrollListener(m); }})}));
    // A room that does not say who may write counts as open. When only admins may write, the field
    // is left out for everyone on this screen.
    if (!screen.room.onlyAdminCanMessage.value_or(false))
      column.push_back(std::make_shared<ChatInputField>(ChatInputFieldOptions{.roomId = screen.room.roomId.value_or(""),
                                                                              .isFolderCourse = screen.isFolderCourse,
                                                                              .isGroupChat = true,
                                                                              .scrollController = &scrollController_,
                                                                              .course = screen.course}));
    // The list runs in reverse, with its newest end at the start of the scroll range and the
    // oldest at maxScrollExtent, so going to the newest message needs the reverse option.
    ViewRef toNewest = SizedBox({.width = 36, .height = 36,
                                 .child = FloatingActionButton({.onPressed = [this] { UIHelper::scrollToEnd(scrollController_, {.reverse = true}).ignore(); },
                                                                .tooltip = "Newest messages",
                                                                .child = Icon(materialIcon("arrow_downward"), {.size = 20})})});
    ViewRef body = Stack({.children = {Positioned::fill(Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)})),
                                       Positioned({.right = 12, .bottom = 150, .child = toNewest})}});
    return CustomScaffold({.body = std::move(body), .showAppBar = screen.showAppBar, .title = screen.title});
  }

 private:
  Future<void> _loadInitialMessages() {
    std::vector<ChatData> page;
    try {
      page = co_await database_.fetchGroupChatMessages(view().isFolderCourse, roomId());
    } catch (const std::exception& e) {
      dLog(std::string("Error loading group chat: ") + e.what());
      co_return;  // no list and no live window, as a failed first page leaves them
    }
    // The page comes oldest first, so its two ends give the limits. An empty page leaves both
    // unset, and the live stream is then opened without a start point.
    if (!page.empty()) {
      oldest_ = page.front().postedAt;
      newest_ = page.back().postedAt;
    }
    setState([&] { messages_ = std::move(page); });
    _startRealTimeListener();
  }

  // The start point stays the one the subscription was opened with.
  void _startRealTimeListener() {
    liveSubscription_ = database_.groupChatRealTimeMessagesStream(view().isFolderCourse, roomId(), newest_)
                            .listen(guarded([this](const DatabaseEvent& event) { onLiveEvent(event); }), [](std::exception_ptr) {});
  }

  // Handles one live snapshot, which may repeat messages already in the list because the stream's
  // start point does not move. It is parsed before setState, so one that cannot be read leaves the
  // list untouched.
  void onLiveEvent(const DatabaseEvent& event) {
    if (!event.snapshot.exists()) return;
    std::vector<ChatData> fresh;
    try {
      fresh = FirebaseHelper::chatMessages(event.snapshot);
    } catch (const std::exception&) {
      return;
    }
    bool added = false;
    setState([&] {
      // mergeUnseen reports whether anything new went in. If so, the list cannot be empty and
      // back() is valid; if not, newest_ stays and the list is not scrolled.
      added = models::mergeUnseen(messages_, std::move(fresh));
      if (added) newest_ = messages_.back().postedAt;
    });
    if (added) followNewMessages(*this, scrollController_);
  }

  void _scrollListener(const ScrollMetrics& metrics) {
    // Older messages are fetched within 400 of the oldest end: with an extent of 2000, a position
    // of 1599 does nothing and 1600 loads. An extent of 0, where there is nothing to scroll, never
    // loads.
    if (loadingOlder_ || metrics.maxScrollExtent <= 0 || metrics.pixels < metrics.maxScrollExtent - 400) return;
    _loadMoreMessages();
  }

  void _loadMoreMessages() {
    // Only one older page is fetched at a time; two scroll events in a row would otherwise fetch
    // the same page and insert it twice. oldest_ is unset until a first page with messages has
    // come, and it is dereferenced below.
    if (loadingOlder_ || !oldest_) return;
    setState([&] { loadingOlder_ = true; });
    lifetime.run([&] { return database_.fetchGroupChatMessages(view().isFolderCourse, roomId(), *oldest_); })
        .then(guarded([this](std::vector<ChatData> page) {
                setState([&] {
                  loadingOlder_ = false;
                  // This leaves only the inner function, after the flag has been cleared, so the
                  // spinner goes away even when there is nothing older.
                  if (page.empty()) return;
                  oldest_ = page.front().postedAt;
                  // Inserting at the front keeps the list oldest first. Duplicates are not looked
                  // for here, unlike in onLiveEvent, so this relies on the fetch returning only
                  // messages older than oldest_.
                  messages_.insert(messages_.begin(), page.begin(), page.end());
                });
              }),
              guarded([this](std::exception_ptr) { setState([&] { loadingOlder_ = false; }); }));
  }

  // The stream's value is an object whose entries are pinned messages, and the first entry is the
  // one shown. A value that is empty, not an object or not readable leaves pinned_ as it was.
  void followPinned() {
    pinnedSubscription_ = database_.groupChatPinnedMessageStream(view().isFolderCourse, roomId())
                              .listen(guarded([this](const DatabaseEvent& event) {
                                        const auto& value = event.snapshot.value();
                                        if (!value.is_object() || value.empty()) return;
                                        try {
                                          auto pinned = models::PinnedComment::fromJson(value.begin().value());
                                          setState([&] { pinned_ = std::move(pinned); });
                                        } catch (const std::exception& e) {
                                          dLog(std::string("Error reading pinned message: ") + e.what());
                                        }
                                      }),
                                      [](std::exception_ptr) {});
  }

  // The id in the room's own data comes first; the one given to the screen is used only when the
  // room has none.
  std::string roomId() const { return view().room.roomId.value_or(view().roomId); }

  ScrollController scrollController_;
  FirebaseHelper database_;
  std::vector<ChatData> messages_;
  std::optional<std::int64_t> oldest_, newest_;
  std::optional<std::string> userId_;
  std::optional<models::PinnedComment> pinned_;
  bool loadingOlder_ = false;
  // Declared last and so destroyed first, before the messages, the database helper and the scroll
  // controller that their callbacks use.
  StreamSubscription liveSubscription_, pinnedSubscription_;
};

}  // namespace

std::unique_ptr<StateBase> GroupChatScreen::createState() const { return std::make_unique<GroupChatScreenState>(); }

}  // namespace app
