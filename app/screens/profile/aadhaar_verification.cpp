#include "app/screens/profile/aadhaar_verification.h"

#include <algorithm>

#include "app/blocs/update_profile/update_profile_bloc.h"
#include "app/helpers/bucket_file_upload_helper.h"
#include "app/helpers/error_text.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/sheets/image_picker.h"
#include "engine/nav/navigator.h"
#include "engine/nav/route.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"
#include "platform/pickers/image_picker.h"

using namespace engine;

namespace app {

namespace {

const IconData cameraIcon{0xe3af, "MaterialIcons", "camera_alt"};
const IconData galleryIcon{0xe3b6, "MaterialIcons", "photo_library"};

enum class Source { camera, gallery };

// The camera where the machine has one; the file dialog otherwise.
Future<std::optional<std::filesystem::path>> pick(Source source) {
  auto& picker = ImagePicker::instance();
  if (source == Source::gallery) co_return co_await picker.pickImageFromGallery();
  std::optional<std::optional<std::filesystem::path>> taken;
  try {
    taken = co_await picker.pickImageFromCamera();
  } catch (const platform::SourceUnavailable&) {
  }
  if (taken) co_return std::move(*taken);
  co_return co_await picker.pickImageFromGallery();
}

// Whether the screen's route is still in the navigator: the student may go back while the
// picker or the upload runs, and the screen's context goes with it.
bool stillShown(NavigatorState* navigator, Route* route) {
  const auto routes = navigator->routes();
  return route && std::find(routes.begin(), routes.end(), route) != routes.end();
}

// One tap on a tile: pick, upload, record, move on. The navigator, the route and the bloc are
// taken before the first wait.
Future<void> onTileTapped(BuildContext& context, Source source, ViewRef nextScreen) {
  NavigatorState* navigator = &Navigator::of(context);
  Route* route = ModalRoute::of(context);
  UpdateProfileBloc* bloc = &context.read<UpdateProfileBloc>();
  auto showMessage = UIHelper::messageSinkFor(context);
  bool waiting = false;
  try {
    auto file = co_await pick(source);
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
    navigator->pop();
    waiting = false;
    bloc->add(AadhaarVerificationEvent{address});
    if (stillShown(navigator, route)) moveTo(context, nextScreen, {.pushReplacement = true});
    showMessage("Successfully updated your Aadhaar.");
  } catch (...) {
    if (waiting) navigator->pop();
    showMessage("An error occurred: " + errorText(std::current_exception()));
  }
}

ViewRef imageSelectionTile(const IconData& icon, Source source, const std::string& label, ViewRef nextScreen) {
  ViewRef circles = Stack({.alignment = Alignments::center,
                           .children = {Container({.width = 200, .height = 200,
                                                   .decoration = BoxDecoration{.color = Color(0x1A000000), .shape = BoxShape::circle}}),
                                        Container({.width = 120, .height = 120,
                                                   .decoration = BoxDecoration{.color = Color(0x1A000000), .shape = BoxShape::circle}}),
                                        Icon(icon, {.size = 50, .color = Colors::black})}});
  ViewRef tappable = Builder([circles, source, nextScreen](BuildContext& context) -> ViewRef {
    return GestureDetector({.onTap = [&context, source, nextScreen] { onTileTapped(context, source, nextScreen).detach(); },
                            .child = circles});
  });
  return Container({.padding = EdgeInsets::only(0, 30, 0, 10),
                    .margin = EdgeInsets::symmetric(0, 10),
                    .decoration = BoxDecoration{.color = Color(0x26000000), .borderRadius = BorderRadius::circular(12)},
                    .child = Center(Column({.mainAxisSize = MainAxisSize::min,
                                            .children = {tappable,
                                                         Text(label, {.style = TextStyle{.color = Colors::black,
                                                                                          .fontSize = 14,
                                                                                          .fontWeight = FontWeight::w600,
                                                                                          .height = 3}})}}))});
}

}  // namespace

ViewRef AadhaarVerification::build(BuildContext&) const {
  const TextStyle prompt{.color = Color(0xFF888888), .fontSize = 18, .fontWeight = FontWeight::w500};
  ViewRef content = Padding(
      {.padding = EdgeInsets::symmetric(15, 0),
       .child = SingleChildScrollView(Column(
           {.crossAxisAlignment = CrossAxisAlignment::start,
            .children = {SizedBox({.height = 10}),
                         Text("Please upload your aadhaar card\n(Must include both Front & Back)", {.style = prompt}),
                         SizedBox({.height = 10}),
                         imageSelectionTile(cameraIcon, Source::camera, "Click an image", nextScreen),
                         imageSelectionTile(galleryIcon, Source::gallery, "Select from gallery", nextScreen)}}))});
  return CustomScaffold({.body = SafeArea({.child = content}), .showDrawer = false, .backgroundColor = Colors::white, .title = title});
}

}  // namespace app
