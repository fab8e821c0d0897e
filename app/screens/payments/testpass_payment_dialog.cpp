/*
 * Builds the test pass offer from its configured picture and one or two buttons, each of which
 * closes the sheet with a bool result, true for adding the pass, and then runs the caller's
 * action.
 */
#include "app/screens/payments/testpass_payment_dialog.h"

#include "app/ui/buttons.h"
#include "app/ui/image_builder.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef TestpassPaymentDialog::build(BuildContext& context) const {
  const bool mandatory = section.TEST_PASS_MANDATORY == "1";
  // The sheet is popped first, so an action that opens a screen does not have it closed again. The
  // action is a by-value copy and may be empty.
  auto close = [&context](bool added, std::function<void()> action) {
    Navigator::of(context).pop(std::any(added));
    if (action) action();
  };
  Views buttons;
  // A mandatory pass cannot be skipped; "Continue" then acts exactly as "Add".
  if (!mandatory)
    buttons.push_back(Expanded({.child = SecondaryButton({.onPressed = [close, skip = onSkip] { close(false, skip); }, .text = "Skip"})}));
  if (!buttons.empty()) buttons.push_back(SizedBox({.width = 12}));
  buttons.push_back(Expanded({.child = PrimaryButton({.onPressed = [close, add = onAdd] { close(true, add); },
                                                      .text = mandatory ? "Continue" : "Add",
                                                      .isFullWidth = true})}));
  return Padding({.padding = EdgeInsets::all(16),
                  .child = Column({.mainAxisSize = MainAxisSize::min,
                                   .children = {AspectRatio({.aspectRatio = 1, .child = Image::network(section.TEST_PASS_IMAGE.value_or(""), {.fit = BoxFit::cover})}),
                                                SizedBox({.height = 16}), Row({.children = std::move(buttons)})}})});
}

}  // namespace app
