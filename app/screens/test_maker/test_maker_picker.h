#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/helpers/ui_helper_dialogs.h"
#include "engine/views/change_notifier.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"
#include "engine/widgets/builders.h"
#include "engine/widgets/text_input.h"

// The pieces both pickers of the test maker share: the selectable card, the selection chip with
// its sheet, the collapsible search box, the heading and the Confirm button.
namespace app::test_maker {

inline constexpr std::size_t kMaxSelection = 5;

// The picked records in ticking order; every change publishes a new list.
template <class Record>
using Selection = engine::ValueNotifier<std::vector<Record>>;
// Flipped to make a list re-render.
using ReloadFlag = engine::ValueNotifier<bool>;

inline void flip(ReloadFlag& flag) { flag.setValue(!flag.value()); }

template <class Record>
bool isPicked(const Selection<Record>& selection, const Record& record) {
  return std::find(selection.value().begin(), selection.value().end(), record) != selection.value().end();
}

// A tick or a removal: the record leaves the selection when it was in it, else joins it while
// there is room; a full selection refuses with a message and stays as it was.
template <class Record>
void _onSelected(engine::BuildContext& context, Selection<Record>& selection, const Record& record, std::size_t maximum,
                 ReloadFlag* reload) {
  const bool selected = isPicked(selection, record);
  if (selection.value().size() >= maximum && !selected) {
    UIHelper::showMessage(context, "You can select maximum " + std::to_string(maximum) + " options only.");
    return;
  }
  auto copy = selection.value();
  if (selected)
    copy.erase(std::find(copy.begin(), copy.end(), record));
  else
    copy.push_back(record);
  selection.setValue(std::move(copy));
  if (reload) flip(*reload);
}

}  // namespace app::test_maker

namespace app {

// One selectable row: the picture, the text and, in the main list, a checkbox (blue border
// when ticked), or in the selection sheet a red remove icon.
struct PickCardOptions {
  std::string image;
  std::string title;
  std::function<bool()> isSelected;
  std::function<void(engine::BuildContext&)> onSelected;
  bool inSheet = false;  // a card given the reload flag: the remove icon
};
class TestMakerPickCard : public engine::StatefulView, public PickCardOptions {
 public:
  explicit TestMakerPickCard(PickCardOptions options) : PickCardOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app

namespace app::test_maker {

// What a card of a record of the selection shows and does; `reload` only for the sheet's cards.
template <class Record>
PickCardOptions pickCardOptions(const Record& record, std::string image, std::string title, std::size_t maximum,
                                Selection<Record>* selection, ReloadFlag* reload) {
  return {.image = std::move(image),
          .title = std::move(title),
          .isSelected = [selection, record] { return isPicked(*selection, record); },
          .onSelected = [selection, record, maximum, reload](engine::BuildContext& context) {
            _onSelected(context, *selection, record, maximum, reload);
          },
          .inSheet = reload != nullptr};
}

// "Selected n/5": opens the selection sheet when something is selected.
engine::ViewRef selectionChip(std::size_t count, std::size_t maximum, std::function<void()> onTap);

// The modal sheet that follows the selection: `heading`, then `cards()`; it closes itself
// 150 ms after the selection becomes empty.
void showSelectionSheet(engine::BuildContext& context, std::string heading, engine::ChangeNotifier& selection,
                        std::function<bool()> isEmpty, std::function<engine::Views()> cards);

// The chip of the selection, whose tap opens the sheet of `Card`s (with remove icons) under
// `heading` when something is selected.
template <class Card, class Record>
engine::ViewRef selectionChipWithSheet(Selection<Record>& selection, ReloadFlag& reload, std::string heading) {
  return engine::ValueListenableBuilder<std::vector<Record>>(
      selection, [&selection, &reload, heading](engine::BuildContext& context, const std::vector<Record>& picked) {
        return selectionChip(picked.size(), kMaxSelection, [&selection, &reload, &context, heading] {
          if (selection.value().empty()) return;
          showSelectionSheet(
              context, heading, selection, [&selection] { return selection.value().empty(); },
              [&selection, &reload] {
                engine::Views cards;
                for (const auto& record : selection.value())
                  cards.push_back(std::make_shared<Card>(record, kMaxSelection, &selection, &reload));
                return cards;
              });
        });
      });
}

// "Test Series" and the info strip "You can select upto 5 options" ending with the chip.
engine::ViewRef pickerHeading(engine::ViewRef chip);

// The full-width blue "Confirm" button, 45 high.
engine::ViewRef confirmButton(std::function<void()> onPressed);

// The bordered, rounded box around a list.
engine::ViewRef listBox(engine::ViewRef list);

}  // namespace app::test_maker

namespace app {

// The label, a search / close toggle and, while open, a one-line field (300 ms size and fade).
// Edits flip the reload flag 500 ms after the last one; closing clears the text and flips it at once.
struct TestMakerHomeSearchOptions {
  std::string label = "Select test series:";
  test_maker::ReloadFlag* reload = nullptr;
  engine::TextEditingController* searchController = nullptr;
};
class TestMakerHomeSearch : public engine::StatefulView, public TestMakerHomeSearchOptions {
 public:
  explicit TestMakerHomeSearch(TestMakerHomeSearchOptions options) : TestMakerHomeSearchOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
