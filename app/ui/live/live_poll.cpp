/*
 * Draws a live class's poll, its countdown and its leaderboard from database streams. The poll
 * shows once the stored vote has been read and both the poll and its responses have arrived; these
 * are merged into one PollData on every build. A tap runs a chain of asynchronous steps:
 * permission check, user data, local store, then the class's count, and a failure of that last
 * step takes the vote back. The countdown and leaderboard views listen to nodes of their own and
 * share only the live key with the poll.
 */
#include "app/ui/live/live_poll.h"

#include <algorithm>

#include "app/firebase/firebase_helper.h"
#include "app/firebase/firebase_support.h"
#include "app/helpers/logging.h"
#include "app/helpers/screen_metrics.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/json.h"
#include "app/models/live/poll_data.h"
#include "app/storage/local_repo.h"
#include "app/ui/material_icon.h"
#include "engine/core/timer.h"
#include "engine/nav/modal_routes.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::Json;
using models::PollData;
using platform::firebase::DatabaseEvent;

constexpr Color primary = 0xFF1565C0;
constexpr Color darkGreen = 0xFF1B5E20;
constexpr Color darkRed = 0xFFB71C1C;
constexpr const char* kVoteNotCounted = "Your vote could not be counted. Please try again.";

bool isTablet(BuildContext& context) {
  const Size size = MediaQuery::of(context).size;
  return screenTypeFor({size.width, size.height}) == ScreenType::tablet;
}

// One option of the poll: before the vote its text on a light tint; after it, the class's
// share as a bar behind the text and as a percentage.
class PollOptionsTile final : public StatelessView {
 public:
  PollOptionsTile(bool isAnswered, bool isSelected, std::int64_t index, PollData poll, bool showOnPlayer)
      : isAnswered(isAnswered), isSelected(isSelected), index(index), poll(std::move(poll)), showOnPlayer(showOnPlayer) {}
  // isAnswered tells that some option has been chosen, not this one. PollState sets isSelected
  // only where the selection equals this tile's index, so a selected tile is also an answered one.
  bool isAnswered, isSelected;
  // Zero-based position, used to look up both the option's text and its votes, and matched against
  // the indexes in poll.answers.
  std::int64_t index;
  PollData poll;
  bool showOnPlayer;

  ViewRef build(BuildContext& context) const override {
    const Size screen = MediaQuery::of(context).size;
    // Over the video a tile takes a fraction of the screen: on one 720 wide it is 100 wide. In the
    // panel the full screen width is used, and the bar below is measured from the same number.
    const double width = showOnPlayer ? screen.width / 7.2 : screen.width;
    const double height = screen.height * (showOnPlayer ? (isTablet(context) ? 0.12 : 0.16) : 0.10);
    // The vote list may be shorter than the option list. An option without an entry counts as zero
    // votes instead of reading past the end.
    const std::int64_t count = index < std::int64_t(poll.votes.size()) ? poll.votes[index] : 0;
    // Before the first vote the total is zero, so the division is skipped. With 3 of 12 votes the
    // share is 0.25, which gives a bar a quarter of the tile wide and the label "25 %".
    const double share = poll.totalVotes == 0 ? 0 : double(count) / double(poll.totalVotes);
    // A poll may have several correct options, so the index is searched for in the list.
    const bool correct = std::find(poll.answers.begin(), poll.answers.end(), index) != poll.answers.end();
    const std::string text = index < std::int64_t(poll.options.size()) ? poll.options[index] : "";
    const Color textColor = showOnPlayer ? Colors::white : Colors::black;

    // These starting colours remain for an answered poll's options that are neither correct nor
    // chosen. Over the video their bar is transparent, so only the percentage tells their share.
    Color background = Colors::white.withOpacity(showOnPlayer ? 0.15 : 1.0);
    Color bar = showOnPlayer ? Colors::transparent : primary.withOpacity(0.3);
    Color border = Colors::white;
    // Correctness is tested before selection: a correct own choice turns green, and correct
    // options turn green even when the student chose another.
    if (isAnswered && correct) {
      background = Colors::green.withOpacity(0.6), bar = darkGreen, border = darkGreen;
    } else if (isAnswered && isSelected) {
      background = Colors::red.withOpacity(0.6), bar = darkRed, border = darkRed;
    } else if (!isAnswered) {
      background = primary.withOpacity(showOnPlayer ? 0.25 : 0.08);
    }
    // The order of the layers is the painting order: background, then bar, then text, so the bar
    // never covers the words.
    Views layers{Positioned::fill(Container({.color = background}))};
    if (isAnswered) layers.push_back(Positioned({.left = 0, .top = 0, .bottom = 0, .width = width * share, .child = Container({.color = bar})}));
    Views row{Expanded({.child = Text(text, {.style = TextStyle{.color = textColor, .fontSize = 14}, .maxLines = 2,
                                             .overflow = TextOverflow::ellipsis})})};
    if (isSelected) row.push_back(Icon(materialIcon("check_circle"), {.size = 18, .color = textColor}));
    // The cast cuts the fraction off: 2 of 3 votes read "66 %", and three options with one vote
    // each read "33 %", which adds up to 99.
    if (isAnswered)
      row.push_back(Text(std::to_string(static_cast<int>(share * 100)) + " %", {.style = TextStyle{.color = textColor, .fontSize = 13}}));
    layers.push_back(Positioned::fill(Padding({.padding = EdgeInsets::symmetric(10, 0), .child = Row({.children = std::move(row)})})));
    return Container({.width = width, .height = height, .margin = EdgeInsets::all(4),
                      .decoration = BoxDecoration{.border = Border::all({.color = border})},
                      .child = Stack({.children = std::move(layers)})});
  }
};

// Combines three sources that may arrive in any order: the stored vote, the poll and the
// responses. Each one only updates its field inside setState; shownPoll and selectionFor then
// derive what is drawn, so no order of arrival needs handling of its own.
class PollState final : public State<Poll> {
 public:
  // A failed read of the stored vote still sets voteRead_, so it counts as no vote and does not
  // keep the poll hidden. Errors on the two streams are swallowed and leave the last received
  // values in place.
  void initState() override {
    // The stored vote first: until it is read nothing shows.
    storage::LocalRepo::getPollVote(view().liveKey)
        .then(guarded([this](std::optional<PollData> vote) { setState([&] { storedVote_ = std::move(vote), voteRead_ = true; }); }),
              guarded([this](std::exception_ptr) { setState([&] { voteRead_ = true; }); }));
    pollSubscription_ = databaseManager.getPollForLiveClass(view().liveKey).listen(guarded([this](const DatabaseEvent& event) {
                                                                                     onActivePoll(event.snapshot.value());
                                                                                   }),
                                                                                   [](std::exception_ptr) {});
    answersSubscription_ = databaseManager.getPollResponses(view().liveKey).listen(guarded([this](const DatabaseEvent& event) {
                                                                                     setState([&] { answers_ = event.snapshot.value(); });
                                                                                   }),
                                                                                   [](std::exception_ptr) {});
    // Over the video the options start open; in the panel only the question row shows until it is
    // tapped.
    _isExpanded = view().showOnPlayer;
  }

  ViewRef build(BuildContext& context) override {
    auto poll = shownPoll();
    if (!poll) return SizedBox::shrink();
    // Asked only after shownPoll has a poll, because a stored vote has meaning only in comparison
    // with the poll on show. The call may also drop a stored vote that belongs to another poll.
    const std::optional<std::int64_t> selection = selectionFor(*poll);
    Views tiles;
    // Each handler captures its own copy of the poll, so a tap votes on the poll as it was drawn
    // even if a new value arrives meanwhile. Handlers stay attached after the vote; vote() is what
    // ignores further taps.
    for (std::int64_t i = 0; i < poll->totalOptions; ++i)
      tiles.push_back(GestureDetector({.onTap = [this, i, poll = *poll] { vote(poll, i); },
                                       .child = std::make_shared<PollOptionsTile>(selection.has_value(), selection == i, i, *poll,
                                                                                  view().showOnPlayer)}));
    return view().showOnPlayer ? overVideo(context, *poll, std::move(tiles)) : inPanel(*poll, std::move(tiles));
  }

 private:
  // Runs for each value of the poll node, including null when no poll is up.
  void onActivePoll(Json value) {
    if (value.is_null()) {
      // The teachers took the poll down: the vote goes with it.
      storedVote_.reset();
      storage::LocalRepo::clearPollVote(view().liveKey).ignore();
    }
    // This device's time for the latest event, refreshed by each one, not just by the first of a
    // poll. record() hands it on to markPollVote.
    pollReceivedAt_ = firebase_support::nowMs();
    setState([&] { activePoll_ = std::move(value), pollArrived_ = true; });
  }

  // Returns the poll to draw, or nothing while a source is outstanding, the poll node is not an
  // object or the responses are null. Build turns nothing into an empty box.
  std::optional<PollData> shownPoll() const {
    if (!voteRead_ || !pollArrived_ || activePoll_.is_null() || !activePoll_.is_object()) return std::nullopt;
    if (!answers_ || answers_->is_null()) return std::nullopt;
    // The responses are laid over a copy of the poll, so a key found in both takes the responses'
    // value. activePoll_ stays as received, and the next build merges afresh with the newest
    // counts.
    Json merged = activePoll_;
    if (answers_->is_object())
      for (const auto& [key, count] : answers_->items()) merged[key] = count;
    // Data that PollData cannot read hides the poll and is logged; the exception must not leave
    // build.
    try {
      return PollData::fromFirebaseData(merged);
    } catch (const std::exception& e) {
      dLog(std::string("Poll cannot be shown: ") + e.what());
      return std::nullopt;
    }
  }

  // Gives the index the student chose, or nothing while the poll is still open to a tap. It is not
  // const because it discards a stored vote that does not equal the given poll, both here and in
  // the local store.
  std::optional<std::int64_t> selectionFor(const PollData& poll) {
    if (!storedVote_) return _pendingSelectedIndex;
    if (*storedVote_ == poll) return storedVote_->selectedOptionIndex;
    // A vote for an earlier poll of the class.
    storedVote_.reset();
    storage::LocalRepo::clearPollVote(view().liveKey).ignore();
    return _pendingSelectedIndex;
  }

  // The first tap wins. A tap is dropped when a selection exists or while an earlier tap is still
  // being processed.
  void vote(const PollData& poll, std::int64_t index) {
    if (selectionFor(poll) || recording_) return;
    // Set before the asynchronous check, so a second tap during the round trip cannot start
    // another vote. The refusal, failure and success handlers that follow all set it back; a new
    // way out of the chain must do so too, or the poll stops taking taps.
    recording_ = true;
    // The two seconds run from the tap, not from the moment the vote is stored.
    foldTimer_ = Timer::oneShot(std::chrono::seconds(2), guarded([this] { setState([this] { _isExpanded = false; }); }));
    const std::string key = view().liveKey;
    databaseManager.isPollingAllowed(key).then(
        guarded([this, poll, index, key](bool allowed) {
          if (!allowed) {
            recording_ = false;
            return;
          }
          record(poll, index, key);
        }),
        guarded([this](std::exception_ptr) { recording_ = false; }));
  }

  // Second half of the vote, reached only when polling is allowed. It stores the vote locally
  // first and then sends it to the class's count under the option's key, so index 2 goes out as
  // "option_2".
  void record(PollData poll, std::int64_t index, std::string key) {
    // Copied before the user data is read, because a new poll event during that wait would
    // overwrite the field.
    const std::int64_t receivedAt = pollReceivedAt_;
    storage::LocalRepo().getUserData().then(
        guarded([this, poll, index, key, receivedAt](std::optional<models::SignInData> user) {
          // Stays empty when the poll has no correct options or no user data is stored, as there
          // is then nothing to grade or nobody to grade. Otherwise a user id of 42 gives an entry
          // "user_42" holding the name and whether the choice was correct.
          std::optional<Json> answer;
          if (!poll.answers.empty() && user) {
            const bool correct = std::find(poll.answers.begin(), poll.answers.end(), index) != poll.answers.end();
            answer = Json{{"user_" + user->userid, Json{{"is_correct", correct}, {"name", user->name}}}};
          }
          PollData voted = poll.copyWith(index);
          storage::LocalRepo::recordPollVote(voted, key)
              .then(guarded([this, voted, answer, index, key, receivedAt] {
                // The result shows as soon as the local store has the vote, without waiting for
                // the database. The index set here takes over from recording_ in blocking further
                // taps, so the three fields change together.
                setState([&] {
                  storedVote_ = voted;
                  _pendingSelectedIndex = index;
                  recording_ = false;
                });
                // A vote the class's count never took is not kept: the student may vote again.
                databaseManager.markPollVote(answer, receivedAt, "option_" + std::to_string(index), key)
                    .then([] {}, [key, undo = guarded([this] { voteNotCounted(); })](std::exception_ptr) mutable {
                      // Needs only the captured key, so it stands outside the guarded callback
                      // that touches this state.
                      storage::LocalRepo::clearPollVote(key).ignore();
                      undo();
                    });
              }),
                    guarded([this](std::exception_ptr) { recording_ = false; }));
        }),
        guarded([this](std::exception_ptr) { recording_ = false; }));
  }

  // Both fields have to go: selectionFor falls back to the pending index when no vote is stored,
  // so leaving it set would keep the poll answered.
  void voteNotCounted() {
    setState([this] {
      storedVote_.reset();
      _pendingSelectedIndex.reset();
    });
    UIHelper::showMessage(context(), kVoteNotCounted);
  }

  // The question row toggles the fold and carries the countdown, which therefore stays visible
  // when folded. The tiles are built either way and simply dropped while folded.
  ViewRef inPanel(const PollData& poll, Views tiles) {
    Views column{GestureDetector({.onTap = [this] { setState([this] { _isExpanded = !_isExpanded; }); },
                                  .child = Padding({.padding = EdgeInsets::symmetric(10, 8),
                                                    .child = Row({.children = {Expanded({.child = Text(poll.question, {.style = TextStyle{
                                                                                                                .fontSize = 15, .fontWeight = FontWeight::w600}})}),
                                                                               std::make_shared<PollTimer>(view().liveKey, false),
                                                                               Icon(materialIcon(_isExpanded ? "expand_less" : "expand_more"))}})})})};
    if (_isExpanded)
      for (auto& tile : tiles) column.push_back(std::move(tile));
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)});
  }

  // The same fold as in the panel, but the tiles wrap side by side in a translucent box. On a
  // screen 720 wide the box is 446.4 wide and each tile 100.
  ViewRef overVideo(BuildContext& context, const PollData& poll, Views tiles) {
    const Size screen = MediaQuery::of(context).size;
    const TextStyle white{.color = Colors::white, .fontSize = 14, .fontWeight = FontWeight::w600};
    Views column{GestureDetector({.onTap = [this] { setState([this] { _isExpanded = !_isExpanded; }); },
                                  .child = Row({.children = {Icon(materialIcon("poll"), {.color = Colors::white}), SizedBox({.width = 6}),
                                                             Expanded({.child = Text(poll.question, {.style = white})}),
                                                             std::make_shared<PollTimer>(view().liveKey, true)}})})};
    if (_isExpanded) column.push_back(Wrap({.children = std::move(tiles)}));
    return Container({.width = screen.width * 0.62, .padding = EdgeInsets::all(8),
                      .decoration = BoxDecoration{.color = Colors::black.withOpacity(0.51), .borderRadius = BorderRadius::circular(8)},
                      .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min,
                                       .children = std::move(column)})});
  }

  FirebaseHelper databaseManager;
  bool _isExpanded = false;
  // Choice made on this screen, set together with storedVote_ once the local store has taken the
  // vote.
  std::optional<std::int64_t> _pendingSelectedIndex;
  std::optional<PollData> storedVote_;
  bool voteRead_ = false;
  // True from an accepted tap until its vote is stored locally, refused or failed.
  bool recording_ = false;
  // Latest value of the poll node, kept raw. It starts as null, the same value as a poll taken
  // down, so pollArrived_ records whether an event has come at all.
  Json activePoll_;
  bool pollArrived_ = false;
  // Empty until the first responses event; a null inside means the node itself has no value.
  std::optional<Json> answers_;
  std::int64_t pollReceivedAt_ = 0;
  StreamSubscription pollSubscription_, answersSubscription_;
  Timer foldTimer_;
};

// Shows the countdown exactly as the database sends it; nothing here counts down between events. A
// value that cannot be read as whole seconds hides the text, as a missing one does.
class PollTimerState final : public State<PollTimer> {
 public:
  void initState() override {
    subscription_ = FirebaseHelper().getPollTimer(view().liveKey).listen(guarded([this](const DatabaseEvent& event) {
                                                                           setState([&] { seconds_ = secondsOf(event.snapshot.value()); });
                                                                         }),
                                                                         [](std::exception_ptr) {});
  }
  ViewRef build(BuildContext&) override {
    if (!seconds_) return SizedBox::shrink();
    // 90 seconds read "1 : 30". The seconds are not padded, so 125 reads "2 : 5".
    return Padding({.padding = EdgeInsets::symmetric(6, 0),
                    .child = Text(std::to_string(*seconds_ / 60) + " : " + std::to_string(*seconds_ % 60),
                                  {.style = TextStyle{.color = view().showOnPlayer ? Colors::white : Colors::red, .fontWeight = FontWeight::bold}})});
  }

 private:
  // The value's text form read as whole seconds.
  static std::optional<std::int64_t> secondsOf(const Json& value) {
    if (value.is_null()) return std::nullopt;
    // Numbers and strings take the same path: the number 90 is dumped as "90" and parsed like the
    // string "90".
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    try {
      std::size_t used = 0;
      const long long seconds = std::stoll(text, &used);
      // stoll stops at the first character that is no digit, so "12.5" would pass as 12. Requiring
      // the whole text to be used rejects it.
      if (used != text.size()) return std::nullopt;
      return seconds;
    } catch (const std::exception&) {
      // stoll throws when the text has no number at its start or the number does not fit.
      return std::nullopt;
    }
  }
  StreamSubscription subscription_;
  std::optional<std::int64_t> seconds_;
};

// The ten best of the class, two to a row, highest first; empty cells show dashes.
class LeaderBoardDialog final : public StatefulView {
 public:
  explicit LeaderBoardDialog(std::string liveKey) : liveKey(std::move(liveKey)) {}
  std::string liveKey;
  std::unique_ptr<StateBase> createState() const override;
};

// Keeps the dialog up to date while it is open: each event replaces the whole ranking.
class LeaderBoardDialogState final : public State<LeaderBoardDialog> {
 public:
  void initState() override {
    subscription_ = FirebaseHelper().getPollLeaderBoard(view().liveKey).listen(guarded([this](const DatabaseEvent& event) {
                                                                                 setState([&] { entries_ = entriesOf(event.snapshot.value()); });
                                                                               }),
                                                                               [](std::exception_ptr) {});
  }
  ViewRef build(BuildContext&) override {
    // Placeholder of fixed size, so the dialog has its room before the first event arrives.
    ViewRef content = SizedBox({.width = 500, .height = 312});
    if (entries_) {
      Views rows;
      // Ranks run across and then down: row 2 holds cells 4 and 5, shown as ranks 5 and 6. There
      // are always five rows, however few entries exist.
      for (std::size_t row = 0; row < 5; ++row)
        rows.push_back(Row({.children = {Expanded({.child = cell(row * 2)}), Expanded({.child = cell(row * 2 + 1)})}}));
      content = SizedBox({.width = 500, .child = Column({.mainAxisSize = MainAxisSize::min, .children = std::move(rows)})});
    }
    const ViewRef trophy = Image::asset("assets/images/trophy.png", {.width = 32, .height = 32});
    return Dialog({.child = Padding({.padding = EdgeInsets::all(12),
                                     .child = Column({.mainAxisSize = MainAxisSize::min,
                                                      .children = {Row({.mainAxisAlignment = MainAxisAlignment::center,
                                                                        .children = {trophy,
                                                                                     Container({.padding = EdgeInsets::symmetric(12, 4),
                                                                                                .margin = EdgeInsets::symmetric(8, 0),
                                                                                                .decoration = BoxDecoration{.color = Colors::red, .borderRadius = BorderRadius::circular(6)},
                                                                                                .child = Text("Leaderboard", {.style = TextStyle{.color = Colors::white, .fontWeight = FontWeight::bold}})}),
                                                                                     trophy}}),
                                                                   SizedBox({.height = 10}), content}})})});
  }

 private:
  struct Entry {
    std::string name;
    std::int64_t score = 0;
  };
  // Turns the node into a ranking. A null or other non-object value gives an empty list, which
  // draws as ten dashed cells rather than as the placeholder.
  static std::vector<Entry> entriesOf(const Json& value) {
    std::vector<Entry> entries;
    if (value.is_object())
      for (const auto& [key, entry] : value.items()) {
        if (!entry.is_object()) continue;
        std::string name = models::readText(entry, "name").value_or("");
        // Only the part of the name before the first space is kept; without a space, find returns
        // npos and substr keeps the whole name. A missing score counts as 0.
        entries.push_back({name.substr(0, name.find(' ')), models::readInt(entry, "score").value_or(0)});
      }
    // Equal scores keep the order in which the node listed them, so ties do not swap places
    // arbitrarily. The cut to ten must follow the sort, or a high score late in the node would be
    // lost.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
    if (entries.size() > 10) entries.resize(10);
    return entries;
  }
  // Requires entries_ to be set, which build checks before calling. The index is zero-based and
  // the rank shown is one higher.
  ViewRef cell(std::size_t index) const {
    const bool filled = index < entries_->size();
    const std::string name = filled ? (*entries_)[index].name : "   -";
    const std::string score = filled ? std::to_string((*entries_)[index].score) + " Points" : "    -";
    return Padding({.padding = EdgeInsets::all(6),
                    .child = Row({.children = {Text(std::to_string(index + 1) + ". " + name, {.style = TextStyle{.fontWeight = FontWeight::w600}}),
                                               Spacer(SpacerOptions{}), Text(score)}})});
  }
  StreamSubscription subscription_;
  std::optional<std::vector<Entry>> entries_;
};

// Defined after the state class because make_unique needs its complete type, while the state class
// in turn needs LeaderBoardDialog.
std::unique_ptr<StateBase> LeaderBoardDialog::createState() const { return std::make_unique<LeaderBoardDialogState>(); }

// Shows the link only while the node holds a JSON true; a null or any other value hides it.
class PollLeaderBoardState final : public State<PollLeaderBoard> {
 public:
  void initState() override {
    subscription_ = FirebaseHelper().isPollLeaderBoardEnabled(view().liveKey).listen(guarded([this](const DatabaseEvent& event) {
                                                                                       setState([&] { enabled_ = event.snapshot.value() == Json(true); });
                                                                                     }),
                                                                                     [](std::exception_ptr) {});
  }
  ViewRef build(BuildContext& context) override {
    if (!enabled_) return SizedBox::shrink();
    return GestureDetector({.onTap = [this, &context] { _buildLeaderBoardDialog(context); },
                            .child = Text("View Leaderboard", {.style = TextStyle{.color = primary, .decoration = TextDecoration::underline}})});
  }

 private:
  void _buildLeaderBoardDialog(BuildContext& context) {
    const std::string key = view().liveKey;
    // The builder holds its own copy of the key and nothing of this state, so the dialog does not
    // depend on the link staying on screen.
    showDialog(context, {.builder = [key](BuildContext&) -> ViewRef { return std::make_shared<LeaderBoardDialog>(key); },
                         .barrierDismissible = true,
                         .barrierColor = Colors::black.withOpacity(0.6)})
        .ignore();
  }
  StreamSubscription subscription_;
  bool enabled_ = false;
};

}  // namespace

std::unique_ptr<StateBase> Poll::createState() const { return std::make_unique<PollState>(); }
std::unique_ptr<StateBase> PollTimer::createState() const { return std::make_unique<PollTimerState>(); }
std::unique_ptr<StateBase> PollLeaderBoard::createState() const { return std::make_unique<PollLeaderBoardState>(); }

}  // namespace app
