/*
 * Draws a poll as a foldable card and lets the student vote once. The options wait for three reads
 * that settle in their own time: the poll, the student's stored answer and the counts. Each build
 * merges the counts into the poll map, parses the result and hands it to one tile per option. A
 * tap marks its option as pending, writes the vote and then reads everything again, while a
 * refused write clears the mark.
 */
#include "app/ui/chat/community_poll.h"

#include <algorithm>

#include "app/firebase/firebase_helper.h"
#include "app/firebase/firebase_support.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/json.h"
#include "app/ui/material_icon.h"
#include "app/ui/state_views.h"
#include "engine/core/stream.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::Json;
using models::PollData;
using platform::firebase::DatabaseEvent;
using platform::firebase::DataSnapshot;

// The length of a bar at a share of 100 %; the card around the tiles is 8 wider.
constexpr double kTileWidth = 260;
constexpr Color lightGreen = Color(0xFFC8E6C9), darkGreen = Color(0xFF1B5E20);
constexpr Color lightRed = Color(0xFFFFCDD2), darkRed = Color(0xFFB71C1C);
constexpr Color blue = Color(0xFF64B5F6), darkGrey = Color(0xFF616161);

// An index past the end of the counts gives 0, so a tile can be drawn for an option without a
// stored count.
std::int64_t countAt(const PollData& poll, std::int64_t index) {
  return index < std::int64_t(poll.votes.size()) ? poll.votes[index] : 0;
}

// With no votes at all the share is 0, which avoids dividing by zero. 3 of 12 votes give 0.25.
double shareOf(const PollData& poll, std::int64_t index) {
  return poll.totalVotes == 0 ? 0 : double(countAt(poll, index)) / double(poll.totalVotes);
}

// The poll map with the counts merged in. An option the count node does not hold counts 0, so
// that every later count stays at its own option.
Json joined(Json poll, const Json& counts, std::int64_t totalOptions) {
  // The map comes in as a copy, so the stored poll stays free of counts and the next counts merge
  // into a fresh one. A count replaces a value of the same key.
  for (const auto& [key, value] : counts.items()) poll[key] = value;
  for (std::int64_t i = 0; i < totalOptions; ++i) {
    const std::string plain = "option" + std::to_string(i), underscored = "option_" + std::to_string(i);
    // Either spelling counts as present. With three options and only option_1 in the maps, option0
    // and option2 are added as 0.
    if (!poll.contains(plain) && !poll.contains(underscored)) poll[plain] = 0;
  }
  return poll;
}

class CommunityPollState final : public State<CommunityPoll> {
 public:
  // Read once at the start; from then on only the button folds the card.
  void initState() override { expanded_ = view().message.pollStatus == "0"; }

  ViewRef build(BuildContext&) override {
    const auto& message = view().message;
    Views column{Row({.crossAxisAlignment = CrossAxisAlignment::start,
                      .children = {Expanded({.child = Html(message.question.value_or(""))}),
                                   IconButton({.onPressed = [this] { setState([this] { expanded_ = !expanded_; }); },
                                               .tooltip = expanded_ ? "Fold" : "Unfold",
                                               .child = Icon(materialIcon(expanded_ ? "keyboard_arrow_up" : "keyboard_arrow_down"))})}})};
    // The options are built only while unfolded, so a poll that opens folded reads nothing until
    // the student opens it. The counts are followed live for status "1" alone; otherwise, also for
    // the unfolded "0", they are read once.
    if (expanded_ && message.pollId)
      column.push_back(AnimatedOpacity({.opacity = 1,
                                        .animation = {.duration = std::chrono::milliseconds(500), .curve = Curves::easeInOut},
                                        .child = std::make_shared<ActiveCommunityPoll>(*message.pollId, message.pollStatus == "1")}));
    return SizedBox({.width = kTileWidth + 8,
                     .child = Column({.crossAxisAlignment = CrossAxisAlignment::start, .mainAxisSize = MainAxisSize::min,
                                      .children = std::move(column)})});
  }

 private:
  bool expanded_ = false;
};

class ActiveCommunityPollState final : public State<ActiveCommunityPoll> {
 public:
  void initState() override { read(); }
  void dispose() override { counts_ = {}; }

  ViewRef build(BuildContext&) override {
    // Nothing is drawn until the poll read has come back, then the loading view stands until the
    // answer and the counts are there too.
    if (!pollRead_) return SizedBox::shrink();
    if (!pollMap_ || !answerRead_ || !counts_) return std::make_shared<Loading>();
    std::optional<PollData> poll;
    try {
      // Parsed again at each build, since any of the reads may have changed its part. Data that
      // cannot be parsed is logged and shows the loading view instead of breaking the chat.
      poll = PollData::fromFirebaseData(joined(*pollMap_, *counts_, models::readInt(*pollMap_, "totalOptions").value_or(0)));
    } catch (const std::exception& e) {
      dLog(std::string("Error reading community poll: ") + e.what());
      return std::make_shared<Loading>();
    }
    // The pending choice comes first, so the tapped option is marked before the write has
    // finished.
    const std::optional<std::int64_t> choice = pending_ ? pending_ : answer_;
    Views tiles;
    // Having a choice is what makes every tile show its share, so the shares appear with the tap
    // itself.
    for (std::int64_t i = 0; i < poll->totalOptions; ++i)
      tiles.push_back(GestureDetector({.onTap = [this, i] { vote(i); },
                                       .child = std::make_shared<PollOptionsTile>(choice.has_value(), choice == i, i, *poll)}));
    return Column({.mainAxisSize = MainAxisSize::min, .children = std::move(tiles)});
  }

 private:
  // Runs at the start and again after a vote. The three requests do not wait for each other; each
  // fills its own fields and redraws. The old values stay on screen until the new ones arrive.
  void read() {
    const std::string id = view().pollId;
    database_.getCommunityPollData(id).then(guarded([this](DataSnapshot snapshot) {
                                              setState([&] {
                                                pollRead_ = true;
                                                // Cleared first, so that a second read which finds
                                                // no poll does not leave the old one standing.
                                                pollMap_.reset();
                                                if (snapshot.exists() && snapshot.value().is_object()) pollMap_ = snapshot.value();
                                              });
                                            }),
                                            [](std::exception_ptr) {});
    lifetime.run([&] { return database_.getCommunityPollUserAnswer(id); }).then(guarded([this](DataSnapshot snapshot) {
                                                    setState([&] {
                                                      answerRead_ = true;
                                                      // The choice is the first number of the stored list:
                                                      // [2] means the third option. An empty list, or
                                                      // anything that is not a list, means no vote yet.
                                                      answer_.reset();
                                                      const Json& list = snapshot.value();
                                                      if (list.is_array() && !list.empty() && list[0].is_number_integer())
                                                        answer_ = list[0].get<std::int64_t>();
                                                    });
                                                  }),
                                                  // An answer that cannot be read counts as none.
                                                  guarded([this](std::exception_ptr) { setState([&] { answerRead_ = true; }); }));
    // The stream is held here: a read-once stream lives only as long as someone holds it.
    countsSubscription_ = {};
    // The old subscription is dropped before this line replaces the stream it was listening to.
    countsStream_ = database_.getCommunityPollAnswers(id, view().live);
    countsSubscription_ = countsStream_->listen(guarded([this](const DatabaseEvent& event) {
                                        // An event without an object of counts is passed over and
                                        // the last counts stay.
                                        if (!event.snapshot.exists() || !event.snapshot.value().is_object()) return;
                                        setState([&] { counts_ = event.snapshot.value(); });
                                      }),
                                      [](std::exception_ptr) {});
  }

  // One vote: from the tap on the tapped option counts as the answer, so later taps do nothing.
  void vote(std::int64_t index) {
    // Tiles are drawn only after the answer read has settled, so an empty answer_ here means that
    // none was found, not that it is still being read.
    if (answer_ || pending_) return;
    setState([&] { pending_ = index; });
    // The correct answers are taken from the poll map now, as the write itself has no access to
    // this state.
    castVote(database_, view().pollId, pollAnswers(), index).then(guarded([this, index] {
                           // The vote stands as the answer while the stored one is read again, so
                           // a tap in between casts nothing.
                           setState([&] {
                             // Both change in one step, so no build in between sees the poll
                             // without a choice.
                             pending_.reset();
                             answer_ = index;
                           });
                           read();
                         }),
                         guarded([this](std::exception_ptr error) {
                           // A refused write takes the vote back, and says why.
                           setState([&] { pending_.reset(); });
                           if (mounted()) UIHelper::showMessage(context(), errorText(error));
                         }));
  }

  // Works on copies: the screen may close while the vote is written.
  static Future<void> castVote(FirebaseHelper database, std::string pollId, std::vector<std::int64_t> answers,
                               std::int64_t index) {
    // A failure here ends the vote before anything is written and reaches vote() as a refused
    // write.
    const models::SignInData user = co_await firebase_support::signedInUser();
    Json entry = Json::object();
    // Stays false for a poll that names no correct answer.
    entry["is_correct"] = std::find(answers.begin(), answers.end(), index) != answers.end();
    entry["name"] = user.name;
    // A list with one number, the form in which read() looks for the choice.
    entry["selectedOptionAnswers"] = Json::array({index});
    entry["source"] = "iOS";
    Json answer = Json::object();
    answer["user_" + user.userid] = std::move(entry);
    // The count key uses the zero-based index and the plain spelling, as joined() does: the third
    // option is option2.
    co_await database.markCommunityPollVote(std::move(answer), "option" + std::to_string(index), std::move(pollId));
  }

  // A missing or malformed answer list gives an empty result, and entries that are not whole
  // numbers are skipped.
  std::vector<std::int64_t> pollAnswers() const {
    std::vector<std::int64_t> answers;
    if (!pollMap_ || !pollMap_->contains("answer") || !(*pollMap_)["answer"].is_array()) return answers;
    for (const auto& value : (*pollMap_)["answer"])
      if (value.is_number_integer()) answers.push_back(value.get<std::int64_t>());
    return answers;
  }

  FirebaseHelper database_;
  // An empty answer_ or pollMap_ can also be the outcome of a read, so these flags tell "not read
  // yet" from "read and not there".
  bool pollRead_ = false, answerRead_ = false;
  // Kept apart and unparsed, so that new counts can be merged without reading the poll again.
  std::optional<Json> pollMap_, counts_;
  // pending_ lasts from the tap until the write settles; answer_ is the vote that stands.
  std::optional<std::int64_t> answer_, pending_;
  std::optional<Stream<DatabaseEvent>> countsStream_;
  StreamSubscription countsSubscription_;
};

}  // namespace

std::string pollShareText(const PollData& poll, std::int64_t index) {
  // The fraction is cut, not rounded: 2 of 3 votes read "66 %", and three equal shares add up to
  // 99.
  return std::to_string(static_cast<int>(shareOf(poll, index) * 100)) + " %";
}

ViewRef PollOptionsTile::build(BuildContext& context) const {
  // A twentieth of the screen's height, but never below the 36 applied further down: a screen 600
  // high would give 30 and gets 36.
  const double height = MediaQuery::of(context).size.height * 0.05;
  const bool correct = std::find(poll.answers.begin(), poll.answers.end(), index) != poll.answers.end();
  // A poll without correct answers is never graded; its tiles keep the blue bar and no fill.
  const bool graded = isVoted && !poll.answers.empty();
  std::optional<Color> fill;
  Color bar = blue;
  // Correct is tested first, so the right option turns green whether or not it was chosen. Red is
  // left for a chosen option that is wrong, and the remaining ones stay blue.
  if (graded && correct) {
    fill = lightGreen, bar = darkGreen;
  } else if (graded && isSelected) {
    fill = lightRed, bar = darkRed;
  }
  // After the vote the chosen and the correct options are framed in the colour of their bar;
  // before it, all frames are grey.
  const Color border = isVoted && (isSelected || correct) ? bar : darkGrey;
  const std::string text = index < std::int64_t(poll.options.size()) ? poll.options[index] : "";
  Views layers;
  // The order of the layers matters: the fill lies at the bottom, the share bar over it, and the
  // text on top.
  if (fill) layers.push_back(Positioned::fill(Container({.color = *fill})));
  // The bar has no width until the student has voted, so the shares cannot sway the choice. A
  // share of 0.25 is 65 of the 260.
  layers.push_back(Positioned({.left = 0, .top = 0, .bottom = 0, .width = isVoted ? kTileWidth * shareOf(poll, index) : 0,
                               .child = Container({.color = bar.withOpacity(0.6)})}));
  Views row{Expanded({.child = Text(text, {.style = TextStyle{.color = Colors::black, .fontSize = 14}, .maxLines = 2,
                                           .overflow = TextOverflow::ellipsis})})};
  if (isSelected) row.push_back(Icon(materialIcon("check_circle"), {.size = 18, .color = bar}));
  if (isVoted) row.push_back(Text(pollShareText(poll, index), {.style = TextStyle{.color = Colors::black, .fontSize = 13}}));
  layers.push_back(Positioned::fill(Padding({.padding = EdgeInsets::symmetric(8, 0), .child = Row({.children = std::move(row)})})));
  return Container({.width = kTileWidth, .height = std::max(height, 36.0), .margin = EdgeInsets::symmetric(0, 3),
                    .decoration = BoxDecoration{.border = Border::all({.color = border})},
                    .child = Stack({.children = std::move(layers)})});
}

std::unique_ptr<StateBase> CommunityPoll::createState() const { return std::make_unique<CommunityPollState>(); }
std::unique_ptr<StateBase> ActiveCommunityPoll::createState() const { return std::make_unique<ActiveCommunityPollState>(); }

}  // namespace app
