/*
 * Lets the student edit the profile and leads a save through to its end. Saving sends the old and
 * new values to the profile bloc and puts up a wait dialog; the bloc's answers then choose the
 * path: leave, update at once, ask for a code, or report. The OTP dialog opens above the wait
 * dialog and later feeds the same bloc, so the final outcome comes back to this screen's listener.
 * The outcomes first close whatever lies above the screen and then act on it.
 */
#include "app/screens/profile/update_profile.h"

#include "app/blocs/update_profile/update_profile_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/home/home.h"
#include "app/screens/profile/profile_fields.h"
#include "app/screens/profile/profile_update_otp_verification_dialog.h"
#include "app/storage/local_repo.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/navigator.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using UserSnapshot = AsyncSnapshot<std::optional<models::SignInData>>;

class UpdateProfileScreenState final : public State<UpdateProfile> {
 public:
  // Fills the controllers once. Doing this in build would overwrite what the student has typed at
  // the next redraw.
  void initState() override {
    name_.setText(view().name);
    phone_.setText(view().mobile);
    district_.setText(view().district);
    email_.setText(view().email);
  }

  ViewRef build(BuildContext&) override {
    ViewRef body = FutureBuilder<std::optional<models::SignInData>>(
        {.start = [] { return storage::LocalRepo().getUserData(); },
         .builder = [this](BuildContext& context, const UserSnapshot& snapshot) -> ViewRef {
           // Two layers are tested, the outer first: no answer yet, then an answer without a
           // stored user. Both show the loading view, and the double dereference below needs both
           // filled.
           if (!snapshot.data || !*snapshot.data) return Loading();
           return form(context, **snapshot.data);
         }});
    return BlocListener<UpdateProfileBloc>(
        [this](BuildContext& context, const UpdateProfileState& state) { onState(context, state); },
        CustomScaffold({.body = Padding({.padding = EdgeInsets::all(20), .child = body}),
                        .showDrawer = false,
                        .backgroundColor = Colors::white}));
  }

 private:
  // The button's closure copies user, because the reference belongs to the snapshot and may be
  // gone by the tap. The text fields are read at the tap, not here.
  ViewRef form(BuildContext&, const models::SignInData& user) {
    const auto& config = FlavorConfig::instance();
    return Column({.children = {
                       profileField("Name", name_, TextInputType::name, true),
                       profileField("Mobile Number", phone_, TextInputType::phone, !config.profileUpdateRestriction),
                       profileField("Email Address", email_, TextInputType::emailAddress, false),
                       Spacer(),
                       PrimaryButton({.onPressed = guarded([this, user] { save(user); }),
                                      .text = "Save Changes",
                                      .isFullWidth = true}),
                   }});
  }

  // The opening name and number go along with the typed ones, so the bloc can tell what changed.
  void save(const models::SignInData& user) {
    context().read<UpdateProfileBloc>().add(
        InitiateProfileUpdate{user, view().name, view().mobile, name_.text(), phone_.text()});
    UIHelper::showLoaderDialog(context());
  }

  // Closes whatever stands above this screen (wait dialogs, the OTP dialog), so the end state
  // does not hang on which listener hears the answer first.
  void closeAbove(BuildContext& context) {
    // Routes are matched by address, so the pops stop at this very screen. Without a route of its
    // own there would be nothing to stop at, hence the return.
    Route* own = ModalRoute::of(context);
    if (!own) return;
    Navigator::of(context).popUntil([own](const Route& route) { return &route == own; });
  }

  void onState(BuildContext& context, const UpdateProfileState& state) {
    Route* own = ModalRoute::of(context);
    if (!own) return;
    if (std::holds_alternative<NoChanges>(state)) {
      // Clears the dialogs first, so the pop that follows takes this screen and not the wait
      // dialog.
      closeAbove(context);
      Navigator::of(context).pop();
    } else if (std::holds_alternative<UpdateOnlyName>(state)) {
      // No field of the form edits district_, so the district goes out as the screen received it.
      context.read<UpdateProfileBloc>().add(UpdateProfileData{name_.text(), phone_.text(), district_.text()});
    } else if (std::holds_alternative<VerifyPhoneForProfileUpdate>(state)) {
      // The texts are copied now, so the code is checked and the update sent with the same values.
      // A tap outside must not close the dialog: that would skip its cancel step and leave the
      // wait dialog standing.
      ShowDialogOptions dialog{.builder = [phone = phone_.text(), name = name_.text(),
                                           district = district_.text()](BuildContext&) -> ViewRef {
                                 return std::make_shared<ProfileUpdateOtpVerificationDialog>(phone, name, district);
                               },
                               .barrierDismissible = false};
      showDialog(context, std::move(dialog)).ignore();
    } else if (std::holds_alternative<UpdateProfileSuccess>(state)) {
      // With the dialogs gone, pushReplacement swaps this screen for the home page rather than a
      // dialog above it.
      closeAbove(context);
      UIHelper::showMessage(context, "Profile updated successfully");
      moveTo(context, Home(), {.pushReplacement = true});
    } else if (const auto* error = std::get_if<UpdateProfileError>(&state)) {
      // The screen itself stays, with the typed text still in its controllers for another try.
      closeAbove(context);
      UIHelper::showMessage(context, profileUpdateErrorText(error->message));
    } else if (std::holds_alternative<InvalidPhoneNumber>(state)) {
      closeAbove(context);
      UIHelper::showMessage(context, "Please enter a valid mobile number");
    }
  }

  TextEditingController name_;
  TextEditingController phone_;
  TextEditingController district_;
  TextEditingController email_;
};

}  // namespace

std::string profileUpdateErrorText(const std::string& error) { return "Error updating your profile\n" + error; }

std::unique_ptr<StateBase> UpdateProfile::createState() const { return std::make_unique<UpdateProfileScreenState>(); }

}  // namespace app
