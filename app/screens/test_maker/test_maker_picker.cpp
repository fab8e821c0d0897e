/*
 * Builds the shared parts of the pickers: the card, the selection sheet, the search box and some
 * plain layout pieces. The picked records, the search text and the reload flag belong to the
 * caller; the widgets reach them through callbacks and raw pointers, so those objects must outlive
 * the widgets. A tap on a card changes the selection, and an open sheet hears of it, rebuilds its
 * cards and closes itself once nothing is left. The search box writes into the caller's controller
 * and flips the flag, upon which the list reads the text again.
 */
#include "app/screens/test_maker/test_maker_picker.h"

#include <limits>

#include "app/helpers/debouncer.h"
#include "app/helpers/style_helper.h"
#include "app/ui/image_builder.h"
#include "app/ui/style_convert.h"
#include "engine/core/timer.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/implicit_animations.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr Color kAmber = 0xFFFFC107;
constexpr Color kBlue = Colors::blue;
const IconData kInfo{0xe33c, "MaterialIcons", "info"};
const IconData kRemove{0xe516, "MaterialIcons", "remove_circle"};
const Curve kEaseInOutCubic{"easeInOutCubic", 0.645, 0.045, 0.355, 1.0};
// Shared by the field's fade and its height, so both finish together and the field can be dropped
// when the height animation ends.
constexpr auto kFieldAnimation = std::chrono::milliseconds(300);
constexpr auto kSearchDelay = std::chrono::milliseconds(500);
constexpr auto kSheetCloseDelay = std::chrono::milliseconds(150);
constexpr double kFieldHeight = 52;

// Holds no ticked flag of its own: each build asks isSelected, so the card can't drift from the
// selection when the record is removed elsewhere.
class PickCardState final : public State<TestMakerPickCard> {
 public:
  ViewRef build(BuildContext& context) override {
    const auto& card = view();
    // A card without the callback counts as not selected.
    const bool isSelected = card.isSelected && card.isSelected();
    // The action runs before the redraw because build reads its outcome back through isSelected.
    // When a full selection refuses a tick, the redraw shows the box unticked again. `context` is
    // captured by reference, so it has to be alive when the button is pressed.
    std::function<void()> onSelected = guarded([this, &context] {
      view().onSelected(context);
      setState();
    });
    // The checkbox's new value is ignored, since the action itself looks up whether the record is
    // picked and then adds or removes it. Both kinds of card therefore share one callback.
    ViewRef trailing = card.inSheet
                           ? ViewRef(IconButton({.onPressed = onSelected, .color = Colors::red, .tooltip = "Remove",
                                                 .child = Icon(kRemove, {.color = Colors::red})}))
                           : ViewRef(Checkbox({.value = isSelected, .onChanged = [onSelected](bool) { onSelected(); },
                                               .activeColor = kBlue}));
    // An unticked card keeps a transparent border of the same width, so ticking changes the colour
    // without shifting the row's content. Cards in the sheet are there because they are picked, so
    // they get no blue.
    const Color border = isSelected && !card.inSheet ? kBlue : Colors::transparent;
    return Container(
        {.padding = EdgeInsets::symmetric(10, 8),
         .margin = EdgeInsets::symmetric(8, 4),
         .decoration = BoxDecoration{.color = Colors::white, .borderRadius = BorderRadius::circular(8),
                                     .border = Border::all({.color = border, .width = 1.5})},
         .child = Row({.children = {ImageBuilder({.imageUrl = card.image, .height = 44, .width = 44}), SizedBox({.width = 12}),
                                    Expanded({.child = Text(card.title, {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::w500},
                                                                         .maxLines = 2, .overflow = TextOverflow::ellipsis})}),
                                    trailing}})});
  }
};

// Carries the selection as a plain ChangeNotifier, with the record type hidden inside the two
// callbacks, so the sheet needs no template. `selection` must be set before the sheet is shown, as
// initState uses it without a null check.
struct SheetBodyOptions {
  std::string heading;
  ChangeNotifier* selection = nullptr;
  std::function<bool()> isEmpty;
  std::function<Views()> cards;
};
class SelectionSheetBody final : public StatefulView, public SheetBodyOptions {
 public:
  explicit SelectionSheetBody(SheetBodyOptions options) : SheetBodyOptions(std::move(options)) {}
  std::unique_ptr<StateBase> createState() const override;
};

class SelectionSheetState final : public State<SelectionSheetBody> {
 public:
  void initState() override {
    // The returned handle is kept in a member, as the subscription is tied to it.
    listening_ = view().selection->addListener(guarded([this] {
      setState();
      // Removing the last card starts the delay, during which the sheet shows its heading alone.
      // Further changes while the timer runs don't restart it.
      if (view().isEmpty() && !closing_.isActive()) closing_ = Timer::oneShot(kSheetCloseDelay, guarded([this] { close(); }));
    }));
  }
  // The selection outlives the sheet, so the subscription is given up here by assigning an empty
  // handle, and a pending close is cancelled.
  void dispose() override {
    closing_.cancel();
    listening_ = {};
  }
  ViewRef build(BuildContext&) override {
    Views children{Text(view().heading, {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold}}), SizedBox({.height = 8})};
    // The cards are made anew from the current selection at each build, which is how a removed
    // record vanishes from the sheet.
    for (auto& card : view().cards()) children.push_back(std::move(card));
    return Container({.padding = EdgeInsets::all(15),
                      .color = Colors::white,
                      // As tall as its cards, so the page stays in sight above it.
                      .child = SingleChildScrollView(Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                             .mainAxisSize = MainAxisSize::min,
                                                             .children = std::move(children)}),
                                                     {.shrinkWrap = true})});
  }

 private:
  // Closes this sheet only, whatever lies above it.
  void close() {
    // Asked again because the selection may have been filled during the delay; the sheet then
    // stays open.
    if (!view().isEmpty()) return;
    // Removes the sheet's own route by reference; popping would take whichever route is on top. A
    // route that is already gone is left alone.
    if (Route* route = ModalRoute::of(context()); route && route->isActive()) Navigator::of(context()).removeRoute(*route);
  }

  ListenerHandle listening_;
  Timer closing_;
};

std::unique_ptr<StateBase> SelectionSheetBody::createState() const { return std::make_unique<SelectionSheetState>(); }

// Two flags give three phases. Open has both set; closing has isOpen_ cleared while fieldShown_
// keeps the field in place to fade; closed has both cleared, and the field is out of the tree.
class SearchState final : public State<TestMakerHomeSearch> {
 public:
  ViewRef build(BuildContext&) override {
    auto toggle = IconButton({.key = ValueKey<std::string>("test-maker-search-toggle"),
                              .onPressed = guarded([this] { isOpen_ ? closeField() : openField(); }),
                              .tooltip = isOpen_ ? "Close" : "Search",
                              .child = Icon(isOpen_ ? Icons::close : Icons::search)});
    ViewRef field = SizedBox::shrink();
    if (fieldShown_)
      field = AnimatedOpacity(
          {.opacity = isOpen_ ? 1.0 : 0.0,
           .animation = {.duration = kFieldAnimation, .curve = kEaseInOutCubic},
           .child = Padding({.padding = EdgeInsets::only(0, 0, 0, 4),
                             .child = TextField({.key = ValueKey<std::string>("test-maker-search"),
                                                 .controller = view().searchController,
                                                 .decoration = {.hintText = "Search...",
                                                                .borderRadius = BorderRadius::circular(8),
                                                                .contentPadding = EdgeInsets::symmetric(12, 10),
                                                                .isDense = true},
                                                 .textInputAction = TextInputAction::search,
                                                 .maxLines = 1,
                                                 .onChanged = guarded([this](const std::string&) {
                                                   // Each edit starts the wait afresh: keystrokes at 0,
                                                   // 200 and 400 ms lead to one flip, at 900 ms. The
                                                   // call's result is of no use here and is dropped.
                                                   debouncer_.call(guarded([this] { _triggerReload(); })).ignore();
                                                 })})})});
    // The height runs between 0 and kFieldHeight. On the way the box is lower than the field
    // inside it, and the ClipRRect around it cuts off what sticks out.
    auto sized = AnimatedContainer({.height = isOpen_ ? kFieldHeight : 0.0,
                                    .animation = {.duration = kFieldAnimation,
                                                  .curve = kEaseInOutCubic,
                                                  .onEnd = guarded([this] {
                                                    // The end of the opening animation arrives here too,
                                                    // and the field may have been reopened while
                                                    // closing, so it is dropped only if the box is still
                                                    // closed.
                                                    if (!isOpen_ && fieldShown_) setState([&] { fieldShown_ = false; });
                                                  })},
                                    .child = field});
    return Padding({.padding = EdgeInsets::symmetric(12, 0),
                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                     .mainAxisSize = MainAxisSize::min,
                                     .children = {Row({.children = {Expanded({.child = Text(view().label, {.style = TextStyle{
                                                                                                     .fontSize = 15,
                                                                                                     .fontWeight = FontWeight::w600}})}),
                                                                    toggle}}),
                                                  ClipRRect({.child = sized})}})});
  }

  // A flip still waiting would otherwise reach the caller's flag after the search box has gone.
  void dispose() override { debouncer_.cancel(); }

 private:
  // Without a reload flag, edits still reach the controller but no redraw is asked for.
  void _triggerReload() {
    if (view().reload) test_maker::flip(*view().reload);
  }
  // Both flags change in one setState, so the field is already in the tree when the box starts to
  // grow and fade in.
  void openField() {
    setState([&] {
      isOpen_ = true;
      fieldShown_ = true;
    });
  }
  // The order matters. The waiting flip is cancelled first, as the one below replaces it, and the
  // text is cleared before that flip because the list reads the controller when it redraws; the
  // other way round it could filter by the old text once more.
  void closeField() {
    debouncer_.cancel();
    if (view().searchController) view().searchController->clear();
    _triggerReload();
    setState([&] { isOpen_ = false; });
  }

  bool isOpen_ = false;
  bool fieldShown_ = false;  // also while the closing animation runs
  Debouncer debouncer_{kSearchDelay};
};

}  // namespace

std::unique_ptr<StateBase> TestMakerPickCard::createState() const { return std::make_unique<PickCardState>(); }
std::unique_ptr<StateBase> TestMakerHomeSearch::createState() const { return std::make_unique<SearchState>(); }

}  // namespace app

namespace app::test_maker {

// Draws the numbers it is given and knows nothing of the selection: 2 and 5 give "Selected 2/5". A
// tap is passed on even at a count of 0, so the callback has to deal with an empty selection.
ViewRef selectionChip(std::size_t count, std::size_t maximum, std::function<void()> onTap) {
  return GestureDetector(
      {.key = ValueKey<std::string>("test-maker-selection-chip"),
       .onTap = std::move(onTap),
       .child = Container({.padding = EdgeInsets::symmetric(10, 5),
                           .decoration = BoxDecoration{.color = kBlue, .borderRadius = BorderRadius::circular(12)},
                           .child = Text("Selected " + std::to_string(count) + "/" + std::to_string(maximum),
                                         {.style = TextStyle{.color = Colors::white, .fontSize = 12, .fontWeight = FontWeight::w600}})})});
}

void showSelectionSheet(BuildContext& context, std::string heading, ChangeNotifier& selection, std::function<bool()> isEmpty,
                        std::function<Views()> cards) {
  // The builder runs after this function may have returned, so it captures the options by value.
  // The selection inside them is still a pointer to the caller's object, which must live as long
  // as the sheet.
  SheetBodyOptions body{.heading = std::move(heading), .selection = &selection, .isEmpty = std::move(isEmpty), .cards = std::move(cards)};
  // The sheet's result is ignored because removals are made directly in the selection and there is
  // nothing to hand back.
  showModalBottomSheet(context, {.builder = [body](BuildContext&) -> ViewRef { return std::make_shared<SelectionSheetBody>(body); },
                                 .isScrollControlled = true,
                                 .backgroundColor = Colors::white})
      .ignore();
}

// The hint is Expanded and takes the width left over, which pushes the chip to the right end. Its
// 5 is fixed text and has to agree with kMaxSelection.
ViewRef pickerHeading(ViewRef chip) {
  const TextStyle heading = inPageColour(toTextStyle(StyleHelper::mainHeadingStyle()));
  return Padding(
      {.padding = EdgeInsets::only(12, 12, 12, 4),
       .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                        .mainAxisSize = MainAxisSize::min,
                        .children = {Text("Test Series", {.style = heading}), SizedBox({.height = 8}),
                                     Row({.children = {Icon(kInfo, {.size = 18, .color = kAmber}), SizedBox({.width = 6}),
                                                       Expanded({.child = Text("You can select upto 5 options",
                                                                               {.style = TextStyle{.fontSize = 13}})}),
                                                       std::move(chip)}})}})});
}

// The infinite width asks for as much as the parent allows. The button doesn't look at the
// selection, so the callback must handle a press with nothing picked.
ViewRef confirmButton(std::function<void()> onPressed) {
  return Padding({.padding = EdgeInsets::all(12),
                  .child = SizedBox({.width = std::numeric_limits<double>::infinity(),
                                     .height = 45,
                                     .child = ElevatedButton({.onPressed = std::move(onPressed),
                                                              .style = ButtonStyle{.backgroundColor = kBlue,
                                                                                   .foregroundColor = Colors::white,
                                                                                   .borderRadius = BorderRadius::circular(8)},
                                                              .child = Text("Confirm", {.style = TextStyle{.fontSize = 16,
                                                                                                           .fontWeight = FontWeight::w600}})})})});
}

// The list is clipped to the same radius as the border, so rows scrolling past the corners don't
// paint over the rounding.
ViewRef listBox(ViewRef list) {
  return Container({.margin = EdgeInsets::symmetric(12, 6),
                    .decoration = BoxDecoration{.color = Colors::white, .borderRadius = BorderRadius::circular(10),
                                                .border = Border::all({.color = Color(0xFFD4D4D4), .width = 1})},
                    .child = ClipRRect({.borderRadius = BorderRadius::circular(10), .child = std::move(list)})});
}

}  // namespace app::test_maker
