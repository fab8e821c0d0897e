#include "app/screens/test_screen/confirm_submission_dialog_box.h"

#include "app/ui/buttons.h"
#include "app/ui/state_views.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

void showConfirmSubmission(BuildContext& context, ConfirmSubmissionOptions options) {
  const bool timeUp = options.isTimeUp;
  showDialog(context, ShowDialogOptions{
                          .builder = [timeUp](BuildContext& dialogContext) -> ViewRef {
                            return Dialog({.backgroundColor = Colors::white,
                                           .borderRadius = BorderRadius::circular(12),
                                           .child = Padding({.padding = EdgeInsets::all(20),
                                                             .child = Column({.mainAxisSize = MainAxisSize::min,
                                                                              .children = {
                                                                                  Text(timeUp ? "Time Up" : "Submit Test",
                                                                                       {.style = TextStyle{.fontSize = 18, .fontWeight = FontWeight::bold}}),
                                                                                  SizedBox({.height = 200, .child = NoData({.message = "ConfirmSubmissionDialogBox"})}),
                                                                                  PrimaryButton({.onPressed = [&dialogContext] { Navigator::of(dialogContext).pop(); },
                                                                                                 .text = "Close"}),
                                                                              }})})});
                          },
                          .barrierDismissible = false})
      .ignore();
}

}  // namespace app
