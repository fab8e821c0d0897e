/*
 * Runs the chat of a live class: it merges messages from several sources into one time-ordered
 * list and draws it as a panel or as a foldable layer over the video. An outer state turns the
 * chat on and off by a database switch and hands the resolved key to an inner widget, whose state
 * owns the subscriptions. Events from the teachers' and students' nodes and the locally stored
 * messages each replace their own list, and one merge step then rebuilds what the view shows. The
 * flags that pick the sources must be set before the listeners restart.
 */
#include "app/ui/live/live_chats.h"

#include <algorithm>
#include <chrono>
#include <deque>

#include "app/firebase/firebase_helper.h"
#include "app/firebase/firebase_support.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/date_helpers.h"
#include "app/helpers/logging.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"
#include "app/ui/live/comment_card.h"
#include "app/ui/live/live_class_views.h"
#include "app/ui/material_icon.h"
#include "engine/core/stream.h"
#include "engine/core/timer.h"
#include "engine/views/theme.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::LiveCommentModel;
using platform::firebase::DatabaseEvent;
using platform::firebase::DataSnapshot;
using Messages = std::vector<LiveCommentModel>;

// These two strings are both the labels in the dropdown and the values that onChatOptionSelected
// compares, so code has to use the constants and not retype the text.
const std::string kSelfChats = "Self Chats";
const std::string kAllChats = "All Chats";
constexpr Color chipGrey = 0xFFE0E0E0;

// The children of a message node's value that build into messages; the others are logged.
Messages messagesOf(const DataSnapshot& snapshot, const char* failureLog) {
  Messages messages;
  // A missing node and a null value both give an empty list, so a caller that assigns the result
  // also clears what it held before.
  if (!snapshot.exists() || snapshot.value().is_null()) return messages;
  for (const auto& child : snapshot.children()) {
    // The try sits inside the loop so that a child that fails to build costs one message: with
    // three children and a bad second one, the first and third are still returned.
    try {
      messages.push_back(LiveCommentModel::fromJson(child.value()));
    } catch (const std::exception& e) {
      dLog(std::string(failureLog) + e.what());
    }
  }
  return messages;
}

// The privacy switch as an integer; anything else counts as no value.
std::optional<std::int64_t> privacyValue(const DataSnapshot& snapshot) {
  const auto& value = snapshot.value();
  // The JSON type is tested before get, so a 2 stored as the string "2" or as 2.0 gives nullopt
  // and takes the fallback branch of onPrivacy.
  if (value.is_number_integer() || value.is_number_unsigned()) return value.get<std::int64_t>();
  return std::nullopt;
}

// Carries the options together with the key LiveChatsState has already resolved, so the state
// below reads liveKey and does not repeat the choice between videoKey and recordingSchedule.
class LiveChatsWidget final : public StatefulView, public LiveChatsOptions {
 public:
  LiveChatsWidget(LiveChatsOptions options, std::string liveKey) : LiveChatsOptions(std::move(options)), liveKey(std::move(liveKey)) {}
  std::string liveKey;
  std::unique_ptr<StateBase> createState() const override;
};

class LiveChatsWidgetState final : public State<LiveChatsWidget> {
 public:
  void initState() override {
    showSelfChats = true;
    // Set before _setupListeners below, which passes this moment to the teachers' query as its
    // start while the self chats are shown.
    selfChatsInitializationTime = firebase_support::nowMs();
    showDropdown = view().liveVideoPlayerModel.chatStatus != "2";
    _showDropdownNotifier.setValue(showDropdown);
    _selectedChatOptionNotifier.setValue(kSelfChats);
    // Brings the notifier, which is constructed as false, in line with the flag, which starts as
    // true; without this the dropdown would offer "All Chats" before the first privacy value
    // arrives.
    _isChatPrivateNotifier.setValue(_isChatPrivate);
    getUserData();
    _loadLocalUserMessages();
    _initializeChatPrivacyListener();
    _followPinnedMessages();
    // Over the video the chat starts folded, so the message listeners wait until overlayForm draws
    // it unfolded and calls _resumeListeners.
    if (!view().showOnPlayer) _setupListeners();
  }

  void dispose() override {
    _privacySubscription = {};
    _adminSubscription = {};
    _studentSubscription = {};
    _pinnedSubscription = {};
    // The closed controller also serves as the mark that this state is finished:
    // _emitCombinedMessages checks it before calling setState.
    _messagesController.close();
  }

  ViewRef build(BuildContext& context) override {
    return view().showOnPlayer ? overlayForm(context) : panelForm(context);
  }

 private:
  // ---- Sources and listeners

  void getUserData() {
    // A failed read is swallowed and userData stays empty, in which case _onSendButtonPressed
    // returns without sending.
    storage::LocalRepo().getUserData().then(guarded([this](std::optional<models::SignInData> user) { userData = std::move(user); }),
                                            [](std::exception_ptr) {});
  }

  void _loadLocalUserMessages() {
    storage::LocalRepo::getLocalChatMessages(view().liveKey).then(guarded([this](Messages messages) {
      _localUserMessages = std::move(messages);
      // An empty store triggers no merge, so shownMessages_ can stay unset until another source
      // delivers.
      if (!_localUserMessages.empty()) _emitCombinedMessages();
    }));
  }

  void _initializeChatPrivacyListener() {
    _privacySubscription = databaseManager.getLiveChatPrivacyStatus(view().liveKey).listen(
        guarded([this](const DatabaseEvent& event) { onPrivacy(privacyValue(event.snapshot)); }), [](std::exception_ptr) {});
  }

  // Applies the privacy value: 2 forces the self chats and hides the dropdown, 1 opens the choice,
  // and any other or missing value falls back to the model's chatStatus for the dropdown. The
  // previous flag is read first because setPrivacy overwrites it, and the later branches need to
  // know whether the chat is just leaving the private mode.
  void onPrivacy(std::optional<std::int64_t> value) {
    const bool privateBefore = _isChatPrivate;
    if (value == 2) {
      setPrivacy(true, false);
      // The listeners are rebuilt just when "All Chats" was open. A student already in the self
      // chats keeps the running subscriptions and the earlier start time.
      if (!showSelfChats) {
        enterSelfChats();
        _onDropdownChange();
      }
    } else if (value == 1) {
      setPrivacy(false, true);
      // Leaving the private mode lands on the self chats, and the student has to pick "All Chats"
      // again. A repeated 1 skips this block and so leaves the present choice alone.
      if (privateBefore) {
        showSelfChats = true;
        _selectedChatOption = kSelfChats;
        _selectedChatOptionNotifier.setValue(kSelfChats);
      }
    } else {
      setPrivacy(false, view().liveVideoPlayerModel.chatStatus != "2");
      if (privateBefore && !showSelfChats) {
        showSelfChats = true;
        _selectedChatOption = kSelfChats;
        _selectedChatOptionNotifier.setValue(kSelfChats);
        _onDropdownChange();
      }
    }
    // The display filter follows the privacy switch.
    _emitCombinedMessages();
  }

  // Each flag is kept twice: the plain field is read by the merge and the filter, the notifier
  // redraws the dropdown. Both have to change together, which is why the privacy branches go
  // through here.
  void setPrivacy(bool isPrivate, bool dropdown) {
    _isChatPrivate = isPrivate;
    showDropdown = dropdown;
    _isChatPrivateNotifier.setValue(isPrivate);
    _showDropdownNotifier.setValue(dropdown);
  }

  void enterSelfChats() {
    showSelfChats = true;
    _selectedChatOption = kSelfChats;
    _selectedChatOptionNotifier.setValue(kSelfChats);
    // A fresh start time has to be in place before _onDropdownChange runs, since _setupListeners
    // reads it for the teachers' query.
    selfChatsInitializationTime = firebase_support::nowMs();
  }

  // Starts the message subscriptions for the current option. The teachers' node is followed in
  // both modes, with a start time in the self chats and without one in "All Chats"; the students'
  // node is followed in "All Chats" alone. It reads showSelfChats and selfChatsInitializationTime,
  // so callers set these first.
  void _setupListeners() {
    // The old handles are dropped before new ones are made, because the self chats branch below
    // assigns no student subscription and would otherwise leave the previous one running.
    _adminSubscription = {};
    _studentSubscription = {};
    std::optional<std::int64_t> start;
    if (showSelfChats) start = selfChatsInitializationTime;
    _adminSubscription = databaseManager.getAdminLiveComments(view().liveKey, start).onValue().listen(
        guarded([this](const DatabaseEvent& event) { _updateAdminMessages(event.snapshot); }), [](std::exception_ptr) {});
    if (showSelfChats) {
      // Emptied so that a later return to "All Chats" does not begin with the students' messages
      // of the earlier visit.
      _studentMessages.clear();
    } else {
      _studentSubscription = databaseManager.getStudentsLiveComments(view().liveKey).onValue().listen(
          guarded([this](const DatabaseEvent& event) { _updateStudentMessages(event.snapshot); }), [](std::exception_ptr) {});
    }
    _isListening = true;
  }

  void _updateStudentMessages(const DataSnapshot& snapshot) {
    Messages messages = messagesOf(snapshot, "Error creating LiveCommentModel: ");
    // Entries with userId "-1" are taken out of the students' node here; the teachers' messages
    // come into the merge through _adminMessages.
    std::erase_if(messages, [](const LiveCommentModel& m) { return m.userId == "-1"; });
    // Each event carries the node's present content, so the list is replaced and not appended to.
    // Appending would show the earlier messages again with each new one.
    _studentMessages = std::move(messages);
    _emitCombinedMessages();
  }

  void _updateAdminMessages(const DataSnapshot& snapshot) {
    _adminMessages = messagesOf(snapshot, "Error creating admin LiveCommentModel: ");
    _emitCombinedMessages();
  }

  // Messages whose time is not milliseconds cannot be ordered: they are left out, so that one
  // bad child never freezes the whole list.
  void _emitCombinedMessages() {
    // Takes one base list by option and adds the teachers' messages. For example, own messages at
    // 1000 and 3000 with a teacher's at 2000 come out as 1000, 2000, 3000.
    Messages combined = showSelfChats ? _localUserMessages : _studentMessages;
    combined.insert(combined.end(), _adminMessages.begin(), _adminMessages.end());
    // This has to come before the sort, whose comparison dereferences postedAtMs without a check.
    std::erase_if(combined, [](const LiveCommentModel& m) { return !m.postedAtMs(); });
    // The sort is stable, so with equal times a student's message stays ahead of a teacher's, as
    // they were joined, and the order does not jump between merges.
    std::stable_sort(combined.begin(), combined.end(),
                     [](const LiveCommentModel& a, const LiveCommentModel& b) { return *a.postedAtMs() < *b.postedAtMs(); });
    // Stops a merge after dispose from calling setState.
    if (_messagesController.isClosed()) return;
    setState([&] { shownMessages_ = std::move(combined); });
  }

  void onChatOptionSelected(const std::string& option) {
    _selectedChatOption = option;
    _selectedChatOptionNotifier.setValue(option);
    if (option == kSelfChats) {
      showSelfChats = true;
      // Each pick of the self chats restarts the clock, so the teachers' query begins at the
      // moment of this choice and not at the opening of the chat.
      selfChatsInitializationTime = firebase_support::nowMs();
    } else {
      showSelfChats = false;
    }
    _onDropdownChange();
  }

  // Call this after showSelfChats has changed. It reloads or drops the local messages and then
  // swaps the listeners; the reload is asynchronous, so the stored messages join the list in a
  // later merge.
  void _onDropdownChange() {
    if (showSelfChats)
      _loadLocalUserMessages();
    else
      _localUserMessages.clear();
    _setupListeners();
  }

  // Stops just the two message subscriptions; privacy and pinned messages are still followed while
  // the chat is folded. overlayForm calls this on each folded build, so the early return makes
  // repeats cost nothing.
  void _pauseListeners() {
    if (!_isListening) return;
    _adminSubscription = {};
    _studentSubscription = {};
    _isListening = false;
  }

  void _resumeListeners() {
    // The check matters because overlayForm calls this on each unfolded build; without it, each
    // new message would redraw the view and so tear down and restart the listeners.
    if (!_isListening) _setupListeners();
  }

  // The newest pinned message of the teachers' and the students' nodes, looked up again each
  // time the teachers' pinned set changes; one change at a time, in arrival order.
  void _followPinnedMessages() {
    _pinnedSubscription = databaseManager.getPinnedAdminMessages(view().liveKey).onValue().listen(
        guarded([this](const DatabaseEvent& event) {
          pendingPinned_.push_back(event.snapshot);
          // While a read is under way the change just waits in the queue, and readNextPinned picks
          // it up when that read ends.
          if (!readingPinned_) readNextPinned();
        }),
        [](std::exception_ptr) {});
  }

  // Takes one queued change, reads the students' pinned messages for it and calls itself again
  // when that read ends, until the queue is empty. Clearing readingPinned_ at that point lets the
  // next event start a new round.
  void readNextPinned() {
    if (pendingPinned_.empty()) {
      readingPinned_ = false;
      return;
    }
    readingPinned_ = true;
    // Copied out before pop_front, which destroys the queue's element, and then captured by value
    // because the read completes later.
    DataSnapshot admins = pendingPinned_.front();
    pendingPinned_.pop_front();
    databaseManager.getPinnedStudentMessages(view().liveKey).get().then(
        guarded([this, admins](DataSnapshot students) {
          showPinned(admins, students);
          readNextPinned();
        }),
        guarded([this](std::exception_ptr) { readNextPinned(); }));
  }

  void showPinned(const DataSnapshot& admins, const DataSnapshot& students) {
    Messages pinned = messagesOf(admins, "Error creating pinned admin LiveCommentModel: ");
    Messages fromStudents = messagesOf(students, "Error creating pinned student LiveCommentModel: ");
    pinned.insert(pinned.end(), fromStudents.begin(), fromStudents.end());
    // Entries without a time in milliseconds go as well, because the loop below dereferences
    // postedAtMs.
    std::erase_if(pinned, [](const LiveCommentModel& m) { return m.pinstatus != "1" || !m.postedAtMs(); });
    std::optional<LiveCommentModel> newest;
    for (auto& message : pinned)
      if (!newest || *message.postedAtMs() > *newest->postedAtMs()) newest = message;
    // With no candidate left, newest is empty and this takes the pinned card off the view.
    setState([&] { pinnedMessage_ = std::move(newest); });
  }

  // ---- Sending

  void _onSendButtonPressed(BuildContext& context) {
    const std::string text = trimmed(commentTextController.text());
    if (text.empty()) {
      UIHelper::showMessage(context, "Message cannot be empty");
      return;
    }
    // Sending waits for nothing, so a student not yet read from the store sends nothing.
    if (!userData) return;
    // One clock reading serves both userTime and the local copy's postedAt, so the two agree.
    const std::int64_t now = firebase_support::nowMs();
    LiveCommentModel message{.pinstatus = "0",
                             .postedAt = models::JsonValue(platform::firebase::ServerValue::timestamp()),
                             .userComment = text,
                             .userFlag = "0",
                             .userId = userData->userid,
                             .userName = userData->name,
                             .userTime = UIHelper::getFormattedDate(std::chrono::system_clock::time_point(std::chrono::milliseconds(now)), "h:mm a")};
    // Sent with the server's timestamp placeholder, which the database replaces by its own time;
    // the local copy is changed only after this call.
    databaseManager.sendLiveClassComment(view().liveKey, message);
    if (showSelfChats) {
      // The local copy takes the device's time in milliseconds, because the placeholder is no time
      // the merge could sort by. In "All Chats" no copy is stored, as the list there is built from
      // the students' node.
      message.postedAt = models::JsonValue(models::Json(now));
      _saveLocalUserMessage(std::move(message));
    }
    UIHelper::hideKeyboard(context);
    commentTextController.clear();
    scrollToEnd();
  }

  void _saveLocalUserMessage(LiveCommentModel message) {
    _localUserMessages.push_back(std::move(message));
    const std::string key = view().liveKey;
    // The whole list is saved and trimming waits for the save to finish, so that it works on the
    // stored list with the new message in it. The callback captures the key and not this, so it
    // does not depend on the state still being alive.
    storage::LocalRepo::saveLocalChatMessages(key, _localUserMessages)
        .then([key] { storage::LocalRepo::trimLocalChatMessages(key).ignore(); });
    _emitCombinedMessages();
  }

  void scrollToEnd() {
    // The list view is built only once shownMessages_ is set, so before that the controller has
    // nothing attached to scroll.
    if (!chatScrollController.hasClients()) return;
    // The target lies 80 beyond the current end: a maxScrollExtent of 400 gives 480.
    chatScrollController.animateTo(chatScrollController.position().maxScrollExtent + 80, std::chrono::milliseconds(500), Curves::easeOut)
        .ignore();
  }

  // ---- Views

  ViewRef panelForm(BuildContext& context) {
    Views column{Divider(DividerOptions{}), _chatOptionsWidget(), Divider(DividerOptions{}), std::make_shared<Poll>(view().liveKey, false)};
    if (showSelfChats)
      column.push_back(Padding({.padding = EdgeInsets::symmetric(10, 4),
                                .child = Row({.children = {Icon(materialIcon("info_outline"), {.size = 16, .color = Colors::grey}),
                                                           Text("  Admin's and self chats are visble",
                                                                {.style = TextStyle{.color = Colors::grey, .fontSize = 12}})}})}));
    column.push_back(Expanded({.child = _buildChats(false)}));
    // The panel's field is read-only and opens the sheet on a tap. Both fields use
    // commentTextController, so text typed in the sheet and not sent still stands in the panel.
    column.push_back(_commentInput(context, false, false));
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)});
  }

  ViewRef _chatOptionsWidget() {
    return Padding({.padding = EdgeInsets::symmetric(10, 0),
                    .child = Row({.children = {Text("Live Chat", {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold}}),
                                               SizedBox({.width = 8}), std::make_shared<PollLeaderBoard>(view().liveKey), Spacer(SpacerOptions{}),
                                               _buildChatOptionsDropdown(false)}})});
  }

  ViewRef _buildChatOptionsDropdown(bool compact) {
    // Three nested listeners, for visibility, privacy and selection, redraw the dropdown when a
    // notifier changes, without a setState on the whole chat.
    return std::make_shared<ValueListenableBuilder<bool>>(_showDropdownNotifier, [this, compact](BuildContext&, const bool& shown) -> ViewRef {
      if (!shown) return SizedBox::shrink();
      return std::make_shared<ValueListenableBuilder<bool>>(_isChatPrivateNotifier, [this, compact](BuildContext&, const bool& isPrivate) -> ViewRef {
        return std::make_shared<ValueListenableBuilder<std::string>>(
            _selectedChatOptionNotifier, [this, compact, isPrivate](BuildContext&, const std::string& selected) -> ViewRef {
              const TextStyle style{.fontSize = compact ? 10.5 : 14.0};
              std::vector<DropdownItem<std::string>> items;
              for (const auto& option : _chatOptions) {
                // Matters mainly before the first privacy value: the chat then counts as private
                // while the dropdown may already be visible, so "All Chats" is listed but greyed
                // and disabled.
                const bool greyed = isPrivate && option == kAllChats;
                items.push_back({.value = option,
                                 .child = Text(option, {.style = greyed ? TextStyle{.color = Colors::grey, .fontSize = style.fontSize} : style}),
                                 .enabled = !greyed});
              }
              // While private, the value is fixed to the self chats whatever the selection
              // notifier holds, and onChanged below stays unset.
              DropdownOptions<std::string> options{.value = isPrivate ? kSelfChats : selected, .items = std::move(items),
                                                   .underline = !compact};
              if (!isPrivate) options.onChanged = [this](std::string option) { onChatOptionSelected(option); };
              ViewRef dropdown = std::make_shared<DropdownButton<std::string>>(std::move(options));
              if (!compact) return dropdown;
              // The plate fits its words; over the video it must leave the picture free.
              return Container({.padding = EdgeInsets::symmetric(8, 0),
                                .decoration = BoxDecoration{.color = chipGrey, .borderRadius = BorderRadius::circular(8)},
                                .child = dropdown});
            });
      });
    });
  }

  ViewRef _buildChats(bool onPlayer) {
    Views column;
    if (pinnedMessage_) column.push_back(std::make_shared<CommentCard>(*pinnedMessage_, true, onPlayer));
    ViewRef list = SizedBox::shrink();
    if (shownMessages_) {
      // Works on a copy, because the filter erases from it and the cards move the messages out,
      // while shownMessages_ must last for the next build.
      Messages shown = *shownMessages_;
      const std::string own = userData ? userData->userid : "";
      // Private mode and the self chats show just the student's own messages and those with userId
      // "-1". The filter runs at build time, so it picks up userData once that is loaded.
      if (_isChatPrivate || showSelfChats)
        std::erase_if(shown, [&own](const LiveCommentModel& m) { return m.userId != own && m.userId != "-1"; });
      Views cards;
      for (auto& message : shown) cards.push_back(std::make_shared<CommentCard>(std::move(message), false, onPlayer));
      list = std::make_shared<ListView>(std::move(cards), ScrollViewOptions{.controller = &chatScrollController});
    }
    column.push_back(Expanded({.child = Stack({.children = {Positioned::fill(list),
                                                            Positioned({.right = 8, .bottom = 8,
                                                                        .child = roundButton(materialIcon("arrow_downward"), [this] {
                                                                          scrollToEnd();
                                                                        })})}})}));
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)});
  }

  static ViewRef roundButton(const IconData& icon, std::function<void()> onTap) {
    return GestureDetector({.onTap = std::move(onTap),
                            .child = Container({.width = 32, .height = 32,
                                                .decoration = BoxDecoration{.color = Colors::grey.withOpacity(0.8), .shape = BoxShape::circle},
                                                .child = Center({.child = Icon(icon, {.size = 18, .color = Colors::white})})})});
  }

  ViewRef _commentInput(BuildContext& context, bool onPlayer, bool editable) {
    TextFieldOptions field{.controller = &commentTextController,
                           .decoration = InputDecoration{.hintText = "Type your doubts here", .isDense = true},
                           .readOnly = !editable,
                           // Several lines, growing to about 300 high.
                           .maxLines = 10,
                           .minLines = 1};
    if (editable)
      field.focusNode = &_inputFocusNode;
    else
      field.onTap = [this, &context] { _showInputField(context); };
    // Stays empty for the read-only field, so its button gets no action; sending happens from the
    // sheet's editable field.
    std::function<void()> send;
    if (editable)
      send = [this, &context] {
        _onSendButtonPressed(context);
        // The context here is the sheet's own, passed by the builder in _showInputField, so the
        // pop closes the sheet after the press.
        Navigator::of(context).pop();
      };
    ViewRef button = onPlayer ? ViewRef(IconButton({.onPressed = send, .color = Colors::white, .child = Icon(materialIcon("send"))}))
                              : ViewRef(TextButton({.onPressed = send, .child = Text("Send")}));
    return Padding({.padding = EdgeInsets::all(6),
                    .child = Row({.children = {Expanded({.flex = 3, .child = TextField(field)}),
                                               Expanded({.flex = 1, .child = button})}})});
  }

  void _showInputField(BuildContext& context) {
    showModalBottomSheet(context, {.builder = [this](BuildContext& sheet) -> ViewRef {
                                     // The bottom padding grows with the keyboard so that the
                                     // field stays above it: an inset of 300 gives 316, and a
                                     // hidden keyboard leaves 16.
                                     return Padding({.padding = EdgeInsets::only(0, 0, 0, 16 + MediaQuery::of(sheet).viewInsets.bottom),
                                                     .child = _commentInput(sheet, false, true)});
                                   },
                                   .isScrollControlled = true})
        .ignore();
    // The focus request waits 100 ms because the sheet's field, which carries _inputFocusNode, has
    // to be built first. Keeping the timer in a member keeps it alive until it fires.
    focusTimer_ = Timer::oneShot(std::chrono::milliseconds(100), guarded([this] { _inputFocusNode.requestFocus(); }));
  }

  ViewRef overlayForm(BuildContext& context) {
    const Alignment corner = view().chatAlignment.value_or(Alignments::topLeft);
    if (!_isChatExpanded) {
      // Pausing during the build also catches listeners that a privacy change started while the
      // chat was folded.
      _pauseListeners();
      return Align({.alignment = corner, .child = Padding({.padding = EdgeInsets::all(8), .child = roundButton(materialIcon("chat"), [this] {
                                                             setState([this] { _isChatExpanded = true; });
                                                           })})});
    }
    _resumeListeners();
    // The chat column is sized from the screen: at 1000 by 500 it is 300 wide and its message list
    // 300 high.
    const Size size = MediaQuery::of(context).size;
    ViewRef input = view().inputInSheet
                        ? GestureDetector({.onTap = [this, &context] { _showInputField(context); },
                                           .child = Container({.padding = EdgeInsets::all(8),
                                                               .decoration = BoxDecoration{.color = Colors::white.withOpacity(0.9),
                                                                                           .borderRadius = BorderRadius::circular(8)},
                                                               .child = Text("Type your doubts here", {.style = TextStyle{.color = Colors::grey}})})})
                        : _commentInput(context, true, false);
    return GestureDetector(
        {.onTap = [&context] { UIHelper::hideKeyboard(context); },
         .child = Stack({.children = {Align({.alignment = corner,
                                             .child = Padding({.padding = EdgeInsets::all(8),
                                                               .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                                                .mainAxisSize = MainAxisSize::min,
                                                                                .children = {roundButton(materialIcon("close"), [this] {
                                                                                               setState([this] { _isChatExpanded = false; });
                                                                                             }),
                                                                                             SizedBox({.height = 6}),
                                                                                             _buildChatOptionsDropdown(true)}})})}),
                                      Align({.alignment = Alignments::centerRight,
                                             .child = SizedBox({.width = size.width * 0.3,
                                                                .child = Column({.mainAxisSize = MainAxisSize::min,
                                                                                 .children = {SizedBox({.height = size.height * 0.6, .child = _buildChats(true)}),
                                                                                              input}})})})}})});
  }

  FirebaseHelper databaseManager;
  TextEditingController commentTextController;
  ScrollController chatScrollController;
  std::optional<models::SignInData> userData;
  const std::vector<std::string> _chatOptions{kSelfChats, kAllChats};
  std::string _selectedChatOption = kSelfChats;
  bool showSelfChats = true;
  std::int64_t selfChatsInitializationTime = 0;
  bool showDropdown = true;
  // Counts as private until the first privacy value arrives, so the first merges show the narrower
  // list.
  bool _isChatPrivate = true;
  ValueNotifier<bool> _showDropdownNotifier{true};
  ValueNotifier<bool> _isChatPrivateNotifier{false};
  ValueNotifier<std::string> _selectedChatOptionNotifier{kSelfChats};
  bool _isChatExpanded = false;
  // The merged list goes straight to the view: it is the latest list of every source.
  StreamController<Messages> _messagesController = StreamController<Messages>::broadcast();
  // Unset means that no merge has run yet and no list view is built; an empty list is a merge that
  // found nothing.
  std::optional<Messages> shownMessages_;
  Messages _adminMessages, _studentMessages, _localUserMessages;
  StreamSubscription _adminSubscription, _studentSubscription, _privacySubscription, _pinnedSubscription;
  bool _isListening = false;
  FocusNode _inputFocusNode;
  std::optional<LiveCommentModel> pinnedMessage_;
  // Snapshots of the teachers' pinned set in arrival order, waiting while readingPinned_ is true.
  std::deque<DataSnapshot> pendingPinned_;
  bool readingPinned_ = false;
  Timer focusTimer_;
};

std::unique_ptr<StateBase> LiveChatsWidget::createState() const { return std::make_unique<LiveChatsWidgetState>(); }

// Follows the teachers' switch: nothing until its first value and while it is false.
class LiveChatsState final : public State<LiveChats> {
 public:
  void initState() override {
    // Resolved first, because both the switch listener and build use this key.
    firebaseVideoKey = view().videoKey.value_or(view().liveVideoPlayerModel.recordingSchedule);
    switch_ = databaseManager.getLiveChatStatus(firebaseVideoKey).listen(guarded([this](const DatabaseEvent& event) {
                                                                            // Just the JSON value false turns the chat off. A
                                                                            // missing value is null, which does not equal false,
                                                                            // so the chat is shown.
                                                                            const bool off = event.snapshot.value() == models::Json(false);
                                                                            // The keyboard goes before the chat leaves the tree,
                                                                            // and mounted is checked first because context is
                                                                            // needed for it.
                                                                            if (off && mounted()) UIHelper::hideKeyboard(context());
                                                                            setState([&] { shown_ = !off; });
                                                                          }),
                                                                          [](std::exception_ptr) {});
  }
  ViewRef build(BuildContext&) override {
    if (!shown_) return SizedBox::shrink();
    return std::make_shared<LiveChatsWidget>(static_cast<const LiveChatsOptions&>(view()), firebaseVideoKey);
  }

 private:
  std::string firebaseVideoKey;
  FirebaseHelper databaseManager;
  StreamSubscription switch_;
  bool shown_ = false;
};

}  // namespace

std::unique_ptr<StateBase> LiveChats::createState() const { return std::make_unique<LiveChatsState>(); }

}  // namespace app
