/*
 * Draws one extra sign-up field, either as a plain text input or as a picker that filters its
 * options while the student types. The picker keeps the typed text in its own controller and
 * copies an option into the form's controller only on a pick, by tap or by Enter. Focus opens and
 * closes the list, and typing or a focus change puts the highlight back on the first option. The
 * highlight is an index into the filtered list, which is worked out afresh from the typed text
 * wherever it is needed, so index and list must be read together.
 */
#include "app/screens/signup/additional_registration_field_widget.h"

#include <algorithm>
#include <cctype>

#include "app/config/flavor_config.h"
#include "app/screens/login/login_styles.h"
#include "app/ui/inputs/label_with_input.h"
#include "engine/nav/arrow_key_scope.h"
#include "engine/widgets/implicit_animations.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Trims the ends and lower-cases the rest; inner spaces stay. For "  New York " the first kept
// position is 2 and the last 9, so 9 - 2 + 1 = 8 characters are taken, giving "new york".
std::string folded(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\n\r");
  // Text that is blank throughout has no first position and must give "" here, since `substr`
  // throws when its start lies past the end.
  std::string out = first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t\n\r") - first + 1);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The highlight over the option the arrow keys are on (the toolkit's focus colour).
constexpr Color highlightColor = Color(0x1F000000);

// Kept as a separate aggregate so that a row can be created with named fields; `OptionRow`
// inherits it.
struct OptionRowOptions {
  std::string option;
  bool highlighted = false;
  Color color = Colors::white;
  std::function<void()> onTap{};
};

// One row of the option list; the highlighted row scrolls into view, centred, once drawn.
class OptionRow final : public StatefulView, public OptionRowOptions {
 public:
  explicit OptionRow(OptionRowOptions options) : OptionRowOptions(std::move(options)) {}
  std::unique_ptr<StateBase> createState() const override;
};

class OptionRowState final : public State<OptionRow> {
 public:
  void initState() override { revealIfHighlighted(); }
  // Scrolls only when the highlight arrives at this row. A rebuild of a row that was already
  // highlighted leaves the student's scroll position alone.
  void didUpdateView(const OptionRow& old) override {
    if (!old.highlighted) revealIfHighlighted();
  }
  ViewRef build(BuildContext&) override {
    const auto& row = view();
    // Two containers are stacked because the highlight is translucent: the outer one paints the
    // row colour, the inner one tints it.
    return GestureDetector({.onTap = row.onTap,
                            .child = Container({.color = row.color,
                                                .child = Container({.padding = EdgeInsets::all(16),
                                                                    .color = row.highlighted ? highlightColor : Colors::transparent,
                                                                    .child = Text(row.option, {.style = formTextStyle()})})})});
  }

 private:
  void revealIfHighlighted() {
    if (!view().highlighted) return;
    // The row has no place on screen until the frame is drawn, so the scrolling waits for the end
    // of it.
    addPostFrameCallback(guarded([this] { ensureVisible(context(), {.alignment = 0.5}).ignore(); }));
  }
};

std::unique_ptr<StateBase> OptionRow::createState() const { return std::make_unique<OptionRowState>(); }

class FieldState final : public State<AdditionalRegistrationFieldWidget> {
 public:
  void initState() override {
    fetchDropdownItems();
    typedChanges_ = typed_.addListener([this] {
      if (!mounted()) return;
      // New text, new options: the highlight starts again at the first.
      setState([this] { highlighted_ = 0; });
    });
    focusChanges_ = focus_.addListener([this] {
      if (!mounted()) return;
      // Runs when focus is lost as well as gained. This rebuild is what adds or removes the list,
      // and starting from opacity 0 gives the fade something to animate from.
      setState([this] {
        highlighted_ = 0;
        listOpacity_ = 0;
      });
      // The list fades in once it is on screen.
      if (focus_.hasFocus()) addPostFrameCallback(guarded([this] { setState([this] { listOpacity_ = 1; }); }));
    });
  }

  void didUpdateView(const AdditionalRegistrationFieldWidget& old) override {
    // An absent parent value and an empty one count as the same, so going from one to the other
    // refreshes nothing.
    if (old.parentValue.value_or("") != view().parentValue.value_or("")) fetchDropdownItems();
    dropUnpickedText();
  }

  ViewRef build(BuildContext&) override {
    const auto& field = view();
    if (!field.label) return Visibility({.visible = false, .child = SizedBox::shrink()});
    return field.isDropdown ? picker() : textField();
  }

 private:
  // Nothing is fetched in this build: the options are always the caller's. Runs at creation and
  // on a new parent value, each followed by a build.
  void fetchDropdownItems() {
    fetched_.clear();
    loading_ = false;
  }

  std::vector<std::string> effectiveDropdownItems() const {
    // Fetched options take precedence over the caller's; an absent caller list counts as an empty
    // one.
    if (!fetched_.empty()) return fetched_;
    return view().dropdownItems.value_or(std::vector<std::string>{});
  }

  // Compares what is typed with what was picked. With "Delhi" picked and "Del" typed the text is
  // cleared; right after a pick both are equal and it stays. With no options to pick from, the
  // typed text is left as it is.
  void dropUnpickedText() {
    if (!view().isDropdown || effectiveDropdownItems().empty() || !view().controller) return;
    if (typed_.text() != view().controller->text()) typed_.clear();
  }

  ViewRef textField() const {
    const auto& field = view();
    return LabelWithInput({.label = *field.label,
                           .controller = field.controller,
                           .hint = "Enter " + *field.label,
                           .keyboardType = TextInputType::text,
                           .enabled = true,
                           .labelColor = Colors::black,
                           .decoration = registrationDecoration(),
                           .style = formTextStyle(),
                           .cursorColor = formTextColor,
                           .maxLines = 1});
  }

  ViewRef picker() {
    const auto& field = view();
    // The input is bound to `typed_`, not to the form's controller, so half-typed text does not
    // reach the form's value.
    ViewRef input = LabelWithInput({.label = *field.label,
                                    .focusNode = &focus_,
                                    .onSubmitted = guarded([this] { pickHighlighted(); }),
                                    .controller = &typed_,
                                    .hint = loading_ ? "Loading..." : "Enter " + *field.label,
                                    .keyboardType = TextInputType::name,
                                    .enabled = !loading_,
                                    .labelColor = Colors::black,
                                    .decoration = registrationDecoration(),
                                    .style = formTextStyle(),
                                    .cursorColor = formTextColor,
                                    .maxLines = 1});
    Views layers{input};
    if (loading_)
      layers.push_back(Positioned({.top = 35, .right = 40, .width = 20, .height = 20,
                                   .child = CircularProgressIndicator({.color = Color(FlavorConfig::instance().primaryColor),
                                                                       .strokeWidth = 2})}));
    Views children{Stack({.children = std::move(layers)})};
    // The list is a child of the column, so it pushes down what follows instead of floating over
    // it.
    if (focus_.hasFocus()) children.push_back(optionList());
    return ArrowKeyScope({.onUp = [this] { return mounted() && moveHighlight(-1); },
                          .onDown = [this] { return mounted() && moveHighlight(1); },
                          .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(children)})});
  }

  std::vector<std::string> options() const {
    return AdditionalRegistrationFieldWidget::matchingOptions(effectiveDropdownItems(), typed_.text());
  }

  // The arrows walk the open list, round from either end.
  bool moveHighlight(int by) {
    const int count = static_cast<int>(options().size());
    if (!focus_.hasFocus() || count == 0) return false;
    // Adding `count` before the second remainder keeps the index from going negative, as C++ gives
    // -1 % 5 = -1. With five options, up from 0 gives (-1 + 5) % 5 = 4, and down from 4 gives 5 %
    // 5 = 0.
    setState([&] { highlighted_ = ((highlighted_ + by) % count + count) % count; });
    return true;
  }

  // Enter picks the option under the highlight.
  void pickHighlighted() {
    const auto offered = options();
    // The bounds check covers a text that matches nothing: Enter then picks nothing.
    if (focus_.hasFocus() && highlighted_ < static_cast<int>(offered.size())) pick(offered[static_cast<std::size_t>(highlighted_)]);
  }

  ViewRef optionList() {
    const auto& fill = FlavorConfig::instance().registrationInputFieldStyle;
    const Color rowColor = fill && fill->fillColor ? Color(*fill->fillColor) : Colors::white;
    Views rows;
    int index = 0;
    // The index counts rows in the same order as `options()`, which is what makes `highlighted_`
    // point at the row that Enter will pick.
    for (const auto& option : options())
      rows.push_back(OptionRow({.option = option,
                                .highlighted = index++ == highlighted_,
                                .color = rowColor,
                                .onTap = guarded([this, option] { pick(option); })}));
    return AnimatedOpacity({.opacity = listOpacity_,
                            .child = Padding({.padding = EdgeInsets{0, 0, 30, 0},
                                              .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                               .mainAxisSize = MainAxisSize::min,
                                                               .children = std::move(rows)})})});
  }

  // The order matters. The form's controller is written before the notifier fires, so listeners
  // that read the controller find the new option there. Dropping focus comes last and closes the
  // list through the focus listener.
  void pick(const std::string& option) {
    const auto& field = view();
    if (field.controller) field.controller->setText(option);
    if (field.valueNotifier) field.valueNotifier->setValue(option);
    typed_.setText(option);
    focus_.unfocus();
  }

  std::vector<std::string> fetched_;
  bool loading_ = false;
  int highlighted_ = 0;
  double listOpacity_ = 0;
  TextEditingController typed_;
  FocusNode focus_;
  // Declared after the controller and the focus node they listen to, so these handles are
  // destroyed before them.
  ListenerHandle typedChanges_;
  ListenerHandle focusChanges_;
};

}  // namespace

std::vector<std::string> AdditionalRegistrationFieldWidget::matchingOptions(const std::vector<std::string>& items,
                                                                           const std::string& query) {
  // An empty query is found at position 0 of every item, so an untouched field offers the whole
  // list. Otherwise a match may sit anywhere: "del" finds "New Delhi".
  const std::string wanted = folded(query);
  std::vector<std::string> matches;
  for (const auto& item : items)
    if (folded(item).find(wanted) != std::string::npos) matches.push_back(item);
  return matches;
}

std::unique_ptr<StateBase> AdditionalRegistrationFieldWidget::createState() const { return std::make_unique<FieldState>(); }

}  // namespace app
