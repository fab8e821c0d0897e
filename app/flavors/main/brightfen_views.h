#pragma once

#include <string>

#include "app/helpers/asset_helper.h"
#include "engine/views/view.h"

namespace app::flavors::brightfen {

inline constexpr const char* alias = "brightfen";

// A file of this edition's asset folder. The pieces are built before the configuration exists,
// so the folder comes from the alias, not from the run's configuration.
std::string asset(EditionFile file);

// The views this edition hands to the configuration. Each is built once at start and shown as
// it is by the sign-in screens and the dashboard.

// The back arrow, a gap of 20 and `title` centred in the rest, all white; a tap anywhere on the
// row closes the screen it is on.
engine::ViewRef buildAppbarForLogin(std::string title);

struct HeaderOptions {
  bool showAppIcon = true;
};
// The green gradient header of the sign-in, verification and registration screens: a top gap
// (20 for "Register", else 60), the header bar, 30, the 150-high login image with its gaps when
// `showAppIcon`, and the curve that joins the form below: as wide as the window and as high as
// it is drawn, so that it stays a gentle edge at any width.
engine::ViewRef buildCustomheaderWidget(std::string title, HeaderOptions options = {});
// The registration header: the "Register" header without the login image, then the greeting.
engine::ViewRef buildCustomregisterWidget();
// The picture at the bottom of the dashboard.
engine::ViewRef buildBottomWidget();

// The greeting and instruction above the sign-in input.
engine::ViewRef loginScreenLabelWidget();
// The title and instruction above the OTP boxes.
engine::ViewRef otpPageHeaderTitle();
// "All Categories", above the home tiles.
engine::ViewRef allCategoriesTitle();

}  // namespace app::flavors::brightfen
