/*
 * Runs the chat page: it reads the user id, loads a first page of messages, then listens for live
 * changes and merges them into the same list. Scrolling to the end of the range fetches older
 * messages, starting from the time of the oldest one held. The order matters: the live listener
 * starts only after the first load has succeeded, and it relies on the user id and database set up
 * before that. Going to the background drops the live subscription, and coming back opens a new
 * one.
 */
#include "app/screens/chat/chat_screen.h"

#include <chrono>
#include <optional>

#include "app/blocs/broadcast/broadcast_bloc.h"
#include "app/config/flavor_config.h"
#include "app/firebase/firebase_helper.h"
#include "app/firebase/firebase_support.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/chat/chat_days.h"
#include "app/storage/local_repo.h"
#include "app/ui/chat/chat_input_field.h"
#include "app/ui/chat/chat_message_list.h"
#include "app/ui/custom_scaffold.h"
#include "engine/core/stream.h"
#include "engine/core/timer.h"
#include "engine/views/app_lifecycle.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::ChatData;
using platform::firebase::DatabaseEvent;

// The first event of a chat query, read as messages (the first load and older pages).
Future<std::vector<ChatData>> firstPage(Stream<DatabaseEvent> stream) {
  // Only the first event is awaited, so a continuing stream serves as a single read here.
  const DatabaseEvent event = co_await stream.first();
  co_return FirebaseHelper::chatMessages(event.snapshot);
}

class ChatScreenState final : public State<ChatScreen>, public AppLifecycleObserver {
 public:
  void initState() override {
    observeAppLifecycle(context().owner());
    // The screen's own copy of the institute's broadcasts, asked for on every opening; the
    // copies arrive through the live window.
    broadcast_ = std::make_shared<BroadcastBloc>();
    broadcast_->add(SyncBroadcastMessages{});
    // The load runs on after initState returns, so build must cope with an empty message list and
    // no user id.
    lifetime.run([this] { return _initializeChat(); }).detach();
  }

  void dispose() override {
    // Listening and the pending retry stop first, so neither calls into a state that is going
    // away. The bloc is closed here because this state created it.
    liveSubscription_ = {};
    retry_.cancel();
    broadcast_->close();
  }

  void didChangeAppLifecycleState(AppLifecycleState state) override {
    // This can arrive before the first load is done; the check in _startRealTimeListener then
    // makes it do nothing, and _initializeChat starts the listener later.
    if (state == AppLifecycleState::resumed) _restartRealTimeListener();
    if (state == AppLifecycleState::paused) liveSubscription_ = {};
  }

  ViewRef build(BuildContext&) override {
    Views column;
    if (loadingOlder_) column.push_back(Padding({.padding = EdgeInsets::all(6), .child = Center({.child = CircularProgressIndicator()})}));
    column.push_back(Expanded({.child = chatMessageList(messages_, scrollController_,
                                                        {.onScroll = [this](const ScrollMetrics& m) { _scrollListener(m); }})}));
    column.push_back(std::make_shared<ChatInputField>(ChatInputFieldOptions{.scrollController = &scrollController_}));
    ViewRef body = BlocProvider<BroadcastBloc>::value(
        *broadcast_, Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)}));
    return CustomScaffold({.body = std::move(body)});
  }

 private:
  // A first read that fails leaves the screen without messages and without a live window
  // until it is opened again.
  Future<void> _initializeChat() {
    userId_ = co_await storage::LocalRepo().getUserId();
    bool loaded = false;
    try {
      // Made here, not with the state, so a database that cannot be reached only leaves the
      // page empty instead of failing the shell that builds it.
      database_.emplace();
      database_->setUserDetails();
      co_await _loadInitialMessages();
      loaded = true;
    } catch (const std::exception& e) {
      dLog(std::string("Error loading chat: ") + e.what());
    }
    // Stands outside the try, so an error while starting the listener is not logged as a failed
    // load.
    if (loaded) _startRealTimeListener();
  }

  Future<void> _loadInitialMessages() {
    if (initialLoadDone_) co_return;
    auto page = co_await firstPage(database_->chatStream(*userId_));
    // An empty chat gets a welcome message made on the device and stamped with the current time.
    // `oldest_` stays unset in that case, which also keeps _loadMoreMessages from asking for older
    // pages.
    if (page.empty()) page.push_back(ChatData::adminMessage(firebase_support::nowMs()));
    else oldest_ = page.front().postedAt;
    initialLoadDone_ = true;
    setState([&] { messages_ = std::move(page); });
  }

  void _startRealTimeListener() {
    // `initialLoadDone_` also vouches for `database_`: it is set only after a read through that
    // object, so the dereference below is valid.
    if (!userId_ || !initialLoadDone_) return;
    liveSubscription_ = database_->chatStream(*userId_).listen(
        guarded([this](const DatabaseEvent& event) { onLiveEvent(event); }),
        guarded([this](std::exception_ptr) {
          // The live window comes back on its own a moment later.
          retry_ = Timer::oneShot(std::chrono::seconds(5), guarded([this] { _startRealTimeListener(); }));
        }));
  }

  void _restartRealTimeListener() {
    // The old subscription is released before the new one is opened, so two listeners do not feed
    // the list at once.
    liveSubscription_ = {};
    _startRealTimeListener();
  }

  void onLiveEvent(const DatabaseEvent& event) {
    // An event without data leaves the messages on screen as they are, the welcome message
    // included.
    if (!event.snapshot.exists()) return;
    std::vector<ChatData> window;
    try {
      window = FirebaseHelper::chatMessages(event.snapshot);
    } catch (const std::exception&) {
      return;  // a snapshot with a wrongly typed value is not read
    }
    bool added = false;
    // The window is merged, not assigned, because the list may also hold older pages that the
    // window does not contain.
    setState([&] { added = models::mergeUnseen(messages_, std::move(window)); });
    // An event that added nothing must not move a student who is reading further up.
    if (added) followNewMessages(*this, scrollController_);
  }

  void _scrollListener(const ScrollMetrics& metrics) {
    // With a range of 800, a position of 799 does nothing while 800 or an overscroll of 810 loads.
    // A list too short to scroll has a range of 0 and never asks.
    if (metrics.maxScrollExtent <= 0 || metrics.pixels < metrics.maxScrollExtent || loadingOlder_) return;
    _loadMoreMessages();
  }

  void _loadMoreMessages() {
    // One request at a time, and none after an empty page has shown that the history is used up.
    if (loadingOlder_ || noMoreOlder_ || !oldest_ || !userId_) return;
    setState([&] { loadingOlder_ = true; });
    firstPage(database_->chatStream(*userId_, *oldest_))
        .then(guarded([this](std::vector<ChatData> page) {
                setState([&] {
                  loadingOlder_ = false;
                  if (page.empty()) {
                    noMoreOlder_ = true;
                    return;
                  }
                  // Pages run from oldest to newest, so the front gives the starting point for the
                  // next request and the whole page goes in before the messages already held.
                  oldest_ = page.front().postedAt;
                  messages_.insert(messages_.begin(), page.begin(), page.end());
                });
              }),
              guarded([this](std::exception_ptr error) {
                // Clearing the flag removes the spinner and lets the next scroll to the end try
                // again; `oldest_` is unchanged, so the same page is requested.
                setState([&] { loadingOlder_ = false; });
                if (mounted()) UIHelper::showMessage(context(), errorText(error));
              }));
  }

  ScrollController scrollController_;
  std::shared_ptr<BroadcastBloc> broadcast_;
  std::optional<FirebaseHelper> database_;
  std::vector<ChatData> messages_;
  // The posting time of the oldest loaded message, not of the welcome message; empty until a page
  // with messages has arrived.
  std::optional<std::int64_t> oldest_;
  std::optional<std::string> userId_;
  bool loadingOlder_ = false, noMoreOlder_ = false, initialLoadDone_ = false;
  StreamSubscription liveSubscription_;
  Timer retry_;
};

}  // namespace

std::unique_ptr<StateBase> ChatScreen::createState() const { return std::make_unique<ChatScreenState>(); }

}  // namespace app
