/*
 * Shows a panel with two choices, gallery and camera, and turns a tap into a pick that may close
 * the route. The tap starts the app's ImagePicker and hands the pending result to pick(), which
 * waits for it without blocking. A picked file is popped as the route's result; a failure is shown
 * as a message or logged, and the panel stays.
 */
#include "app/ui/sheets/upload_media_pop_up.h"

#include <any>
#include <exception>

#include "app/helpers/asset_helper.h"
#include "app/helpers/logging.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/ui/screen_context.h"
#include "app/ui/sheets/image_picker.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/content.h"
#include "engine/widgets/gestures.h"
#include "engine/widgets/layout.h"
#include "platform/pickers/image_picker.h"

using namespace engine;

namespace app {

namespace {

class UploadMediaPopUpState final : public State<UploadMediaPopUp> {
 public:
  ViewRef build(BuildContext& context) override {
    return Container({.width = UIHelper::getWidth(context),
                      .height = 200,
                      .decoration = BoxDecoration{.color = Color(0xFFFAFAFA),
                                                  .borderRadius = BorderRadius{.topLeft = 20, .topRight = 20}},
                      .child = Row({.mainAxisAlignment = MainAxisAlignment::spaceEvenly,
                                    .children = {
                                        choice(context, AssetHelper::gallery().path, "Choose from gallery", guarded([this] {
                                                 // The picker is looked up at the tap, not when the
                                                 // panel is built, so one put in place meanwhile by
                                                 // setInstance is the one used.
                                                 pick(ImagePicker::instance().pickImageFromGallery());
                                               })),
                                        choice(context, AssetHelper::camera().path, "Take a Picture", guarded([this] {
                                                 pick(ImagePicker::instance().pickImageFromCamera());
                                               })),
                                    }})});
  }

 private:
  static ViewRef choice(BuildContext& context, const std::string& picture, const std::string& title, std::function<void()> onTap) {
    // Five percent of the screen height: 40 in a window 800 high.
    const double side = UIHelper::units(context, 5);
    return GestureDetector({.onTap = std::move(onTap),
                            .child = Column({.mainAxisAlignment = MainAxisAlignment::center,
                                             .mainAxisSize = MainAxisSize::min,
                                             .children = {
                                                 Image::asset(picture, {.width = side, .height = side}),
                                                 SizedBox({.height = 10}),
                                                 Text(title, {.style = TextStyle{.color = Colors::black, .fontSize = 15, .fontWeight = FontWeight::w500}}),
                                             }})});
  }

  // Takes a pick that has already been started and handles its two outcomes, so both choices end
  // in the same way. An empty result means the student cancelled: nothing is popped.
  void pick(Future<std::optional<std::filesystem::path>> picking) {
    picking.then(
        guarded([this](std::optional<std::filesystem::path> picked) {
          // As std::any: a path would otherwise be handed back as its text.
          if (picked) Navigator::of(context()).pop(std::any(std::move(*picked)));
        }),
        // A failed pick is not the student's business (the panel stays for another try), except
        // that a machine without a camera says so.
        guarded([this](std::exception_ptr error) {
          // The error arrives as an exception_ptr, whose type can only be told by throwing it
          // again and catching it. The clauses are tried in order, so the narrow one stands first;
          // a wider one ahead of it could take the missing camera and log it without telling the
          // student.
          try {
            std::rethrow_exception(error);
          } catch (const platform::SourceUnavailable&) {
            UIHelper::showMessage(context(), UploadMediaPopUp::cameraUnavailableMessage);
          } catch (const std::exception& e) {
            dLog(std::string("pickImage - ") + e.what());
          } catch (...) {
            // Covers thrown values that are not a std::exception and so have no what() to log.
            dLog("pickImage - unknown error");
          }
        }));
  }
};

}  // namespace

std::unique_ptr<StateBase> UploadMediaPopUp::createState() const { return std::make_unique<UploadMediaPopUpState>(); }

}  // namespace app
