/*
 * Shows two picture sources and runs one upload flow for whichever is tapped. The flow is a
 * coroutine that waits twice, for the pick and for the upload, and the student may leave during
 * either wait. It therefore checks that the screen's route is still there before it opens a dialog
 * or the next screen. Success and failure both end in a message.
 */
#include "app/screens/profile/aadhaar_verification.h"

#include <algorithm>

#include "app/blocs/update_profile/update_profile_bloc.h"
#include "app/helpers/bucket_file_upload_helper.h"
#include "app/helpers/error_text.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/sheets/image_source_tiles.h"
#include "engine/nav/navigator.h"
#include "engine/nav/route.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Whether the screen's route is still in the navigator: the student may go back while the
// picker or the upload runs, and the screen's context goes with it.
bool stillShown(NavigatorState* navigator, Route* route) {
  // Compares addresses without reading through the route, so a pointer to a closed route is fine
  // to pass. A null route counts as gone.
  const auto routes = navigator->routes();
  return route && std::find(routes.begin(), routes.end(), route) != routes.end();
}

// One tap on a tile: pick, upload, record, move on. The navigator, the route and the bloc are
// taken before the first wait.
Future<void> onTileTapped(BuildContext& context, PictureSource source, ViewRef nextScreen) {
  NavigatorState* navigator = &Navigator::of(context);
  Route* route = ModalRoute::of(context);
  UpdateProfileBloc* bloc = &context.read<UpdateProfileBloc>();
  auto showMessage = UIHelper::messageSinkFor(context);
  // True while the loader is up, so the catch block pops just what this flow pushed. A failed pick
  // leaves it false and closes nothing; a failed upload closes the loader.
  bool waiting = false;
  try {
    auto file = co_await pickImage(source);
    if (!file) {
      showMessage("No image selected.");
      co_return;
    }
    if (!stillShown(navigator, route)) co_return;
    UIHelper::showLoaderDialog(context);
    waiting = true;
    UploadOptions options{.privateAddress = true};
    const std::string address =
        co_await BucketFileUploadHelper::uploadFile(context, std::move(*file), Mime::image, std::move(options));
    // The loader must go before moveTo: pushReplacement swaps the topmost route, which would
    // otherwise be the loader and not this screen. Clearing the flag next keeps a later exception
    // from popping a second route.
    navigator->pop();
    waiting = false;
    // The address is handed over even if the student has left; just the move to the next screen
    // depends on the route.
    bloc->add(AadhaarVerificationEvent{address});
    if (stillShown(navigator, route)) moveTo(context, nextScreen, {.pushReplacement = true});
    showMessage("Successfully updated your Aadhaar.");
  } catch (...) {
    if (waiting) navigator->pop();
    showMessage("An error occurred: " + errorText(std::current_exception()));
  }
}

}  // namespace

ViewRef AadhaarVerification::build(BuildContext&) const {
  // The closure holds its own copy of nextScreen, so it does not depend on this view object at the
  // tap. detach() lets the flow run on after the tap returns.
  auto upload = [nextScreen = nextScreen](BuildContext& context, PictureSource source) {
    onTileTapped(context, source, nextScreen).detach();
  };
  const TextStyle prompt{.color = Color(0xFF888888), .fontSize = 18, .fontWeight = FontWeight::w500};
  ViewRef content = Padding(
      {.padding = EdgeInsets::symmetric(15, 0),
       .child = SingleChildScrollView(Column(
           {.crossAxisAlignment = CrossAxisAlignment::start,
            .children = {SizedBox({.height = 10}),
                         Text("Please upload your aadhaar card\n(Must include both Front & Back)", {.style = prompt}),
                         SizedBox({.height = 10}),
                         imageSourceTile(PictureSource::camera, "Click an image", upload),
                         imageSourceTile(PictureSource::gallery, "Select from gallery", upload)}}))});
  return CustomScaffold({.body = SafeArea({.child = content}), .showDrawer = false, .backgroundColor = Colors::white, .title = title});
}

}  // namespace app
