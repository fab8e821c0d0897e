/*
 * Runs the profile, settings and Aadhaar screens inside the whole app, signed in as the sample
 * student against the devserver. Tests set faults, configuration and picker answers first, then
 * open a screen, act on it as a user would and wait for the text that tells the outcome. Absences,
 * such as a wait dialog that should be gone, are checked after pumpAndSettle. Request counts and
 * bodies come from the log lines the base fixture searches, and a few tests also read back what
 * was stored.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/blocs/update_profile/update_profile_bloc.h"
#include "app/screens/home/home.h"
#include "app/screens/profile/aadhaar_verification.h"
#include "app/screens/profile/update_profile.h"
#include "app/screens/setting/setting.h"
#include "app/ui/inputs/label_with_input.h"
#include "engine/nav/navigator.h"
#include "platform/package_info/fake_package_info.h"
#include "platform/pickers/fake_image_picker.h"
#include "tests/app/screens/profile/profile_fixture.h"

namespace app {
namespace {

using devserver::Fault;
using devserver::FaultKind;
using engine::find::byType;
using engine::find::text;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

// Works on the update profile form, whose wait dialog is recognised by its text alone.
class ProfileScreensTest : public testing::ProfileFixture {
 protected:
  // Starts from the sample student's name, number and email, so a test that edits nothing has
  // nothing to save.
  void openUpdateProfile() {
    open(std::make_shared<UpdateProfile>("Asha Verma", "9876543210", "", "asha@brightfen.test"));
    ASSERT_TRUE(shows("Save Changes"));
  }
  // The fields go by position: 0 is the name, 1 the phone number and 2 the email. The extra pump
  // draws the frame in which the form has taken up the new value.
  void enterField(std::size_t index, const std::string& value) {
    tester->enterText(byType<LabelWithInput>().at(index), value);
    tester->pump();
  }
  bool waiting() { return shows("Please wait..."); }
};

TEST_F(ProfileScreensTest, SavingWithoutChangesSendsNothingAndClosesTheScreen) {
  openUpdateProfile();
  tester->tap(text("Save Changes"));
  // "open" is the button of the first page, so seeing it means that the form has closed.
  ASSERT_TRUE(waitFor("open"));
  tester->pumpAndSettle();
  EXPECT_FALSE(shows("Save Changes"));
  EXPECT_FALSE(waiting());
  EXPECT_EQ(sent("post/update_profilev3"), 0u);
}

TEST_F(ProfileScreensTest, ANameChangeIsSentOnceAndLeadsHome) {
  openUpdateProfile();
  enterField(0, "Asha V");
  tester->tap(text("Save Changes"));
  ASSERT_TRUE(waitFor("Profile updated successfully"));
  EXPECT_TRUE(pumpUntil([&] { return tester->exists(byType<Home>()); }));
  tester->pumpAndSettle();
  EXPECT_FALSE(waiting());
  EXPECT_FALSE(shows("Save Changes")) << "Home took the profile screen's place";
  EXPECT_EQ(sent("post/update_profilev3"), 1u);
  // The unchanged number travels along with the new name.
  EXPECT_THAT(lastRequest("post/update_profilev3"), HasSubstr(R"("name":"Asha V","phone":"9876543210")"));
  // Lets pending writes finish, so that the read below sees the updated user and not the one
  // stored at sign-in.
  wait(storage::LocalRepo::settle());
  EXPECT_EQ(wait(storage::LocalRepo().getUserData())->name, "Asha V");
}

TEST_F(ProfileScreensTest, AFailedUpdateKeepsTheEntries) {
  // The server's own message is expected as the second line of the error text.
  server.faults().set("/api/post/update_profilev3", Fault{.kind = FaultKind::Envelope, .status = 500, .message = "Server busy"});
  openUpdateProfile();
  enterField(0, "Asha V");
  tester->tap(text("Save Changes"));
  ASSERT_TRUE(waitFor("Error updating your profile\nServer busy"));
  tester->pumpAndSettle();
  EXPECT_FALSE(waiting());
  EXPECT_TRUE(shows("Asha V"));
}

// With the number editable: a new number gets a code, and the dialog settles the rest.
TEST_F(ProfileScreensTest, WrongCodesShowInvalidOtpEachTimeAndAnAcceptedOneLeadsHomeAboveTheFirstPage) {
  // Set before the form is built; with the restriction left on, the number field is disabled and
  // no code could be asked for.
  config().profileUpdateRestriction = false;
  openUpdateProfile();
  enterField(1, "9123456789");
  tester->tap(text("Save Changes"));
  ASSERT_TRUE(waitFor("Enter OTP"));
  tester->pumpAndSettle();
  // Two rounds, to show that a wrong code leaves the dialog usable and that the second failure is
  // reported like the first.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    // The dialog lies over the form, so its input is the last one found; the form's own fields
    // come before it.
    tester->enterText(byType<engine::EditableText>().last(), "1111");
    tester->tap(text("Verify"));
    ASSERT_TRUE(waitFor("Invalid OTP"));
    tester->pumpAndSettle();
    EXPECT_EQ(tester->count(text("Please wait...")), 1u) << "only the profile screen's, beneath the dialog";
    EXPECT_TRUE(shows("Enter OTP"));
    // Moves the clock on, so that the next round waits for its own "Invalid OTP" and not for this
    // one.
    tester->pump(3s);
  }
  // The code that the devserver accepts.
  tester->enterText(byType<engine::EditableText>().last(), "4321");
  tester->tap(text("Verify"));
  ASSERT_TRUE(pumpUntil([&] { return tester->exists(byType<Home>()); }));
  tester->pumpAndSettle();
  EXPECT_FALSE(waiting());
  EXPECT_FALSE(shows("Enter OTP"));
  EXPECT_FALSE(shows("Save Changes"));
  EXPECT_THAT(lastRequest("post/update_profilev3"), HasSubstr(R"("phone":"9123456789")"));
}

TEST_F(ProfileScreensTest, CancelClosesTheDialogAndItsWaitAndKeepsTheEdit) {
  config().profileUpdateRestriction = false;
  openUpdateProfile();
  enterField(1, "9123456789");
  tester->tap(text("Save Changes"));
  ASSERT_TRUE(waitFor("Enter OTP"));
  tester->pumpAndSettle();
  tester->tap(text("Cancel"));
  tester->pumpAndSettle();
  EXPECT_FALSE(shows("Enter OTP"));
  // Two things have to close here: the code dialog and the form's wait dialog beneath it, which
  // would otherwise go on covering the form.
  EXPECT_FALSE(waiting());
  EXPECT_TRUE(shows("Save Changes"));
  EXPECT_TRUE(shows("9123456789"));
}

TEST_F(ProfileScreensTest, TheNumberIsLockedAndTheEmailNeverEditable) {
  openUpdateProfile();
  // Reads the flag from the widget itself. This test leaves the restriction as the fixture has it,
  // which is why the number is locked here while the code tests above can edit it.
  auto enabled = [&](std::size_t index) {
    return static_cast<const LabelWithInput&>(tester->element(byType<LabelWithInput>().at(index)).view()).enabled;
  };
  EXPECT_TRUE(enabled(0));
  EXPECT_FALSE(enabled(1));
  EXPECT_FALSE(enabled(2));
}

// Adds nothing to the fixture; it only gives the settings tests a suite name of their own.
class SettingTest : public testing::ProfileFixture {};

TEST_F(SettingTest, TheAccountLinkSaysDeleteInReviewModeAndDisableOtherwise) {
  struct Case {
    bool review;
    const char* link;
    const char* question;
  };
  for (const Case& c : {Case{false, "Disable Account", "Are you sure you want to disable your account?"},
                        Case{true, "Delete Account", "Are you sure you want to delete your account?"}}) {
    SCOPED_TRACE(c.link);
    // Set before opening, so the screen is built with it. Each round opens a fresh app, so nothing
    // of the first wording is left for the second.
    config().guestMode = c.review;
    open(std::make_shared<Setting>());
    ASSERT_TRUE(waitFor(c.link));
    tester->tap(text(c.link));
    tester->pumpAndSettle();
    EXPECT_EQ(tester->count(text(c.link)), 2u) << "the link and the dialog's title";
    EXPECT_TRUE(shows(c.question));
    tester->tap(text("Cancel"));
    tester->pumpAndSettle();
    EXPECT_FALSE(shows(c.question));
  }
}

TEST_F(SettingTest, ShowsTheProfileTheVersionAndUpdateProfileOnlyWithAConfigurationThatAllowsIt) {
  open(std::make_shared<Setting>());
  ASSERT_TRUE(waitFor("Asha Verma"));
  EXPECT_TRUE(shows("9876543210"));
  EXPECT_TRUE(shows("asha@brightfen.test"));
  EXPECT_TRUE(pumpUntil([&] { return tester->exists(engine::find::textContaining("v")) && shows("Logout"); }));
  EXPECT_FALSE(shows("Update Profile")) << "no configuration stored";
}

TEST_F(SettingTest, TheVersionLineCarriesTheBuildNumberOrNoBrackets) {
  auto package = std::make_shared<platform::FakePackageInfo>();
  platform::installPackageInfoSource(package);
  // A shared_ptr made from nullptr with a deleter still calls that deleter when it is destroyed,
  // so the package info source is reset on each way out, a failed ASSERT included.
  const std::shared_ptr<void> restore(nullptr, [](void*) { platform::resetPackageInfoSource(); });
  for (const auto& [build, line] : {std::pair<std::string, std::string>{"7", "v1.0.0 (7)"}, {"", "v1.0.0"}}) {
    package->info = {.appName = "Brightfen", .packageName = "com.brightfen.app", .version = "1.0.0", .buildNumber = build};
    open(std::make_shared<Setting>());
    ASSERT_TRUE(waitFor("Logout"));
    EXPECT_TRUE(pumpUntil([&] { return tester->exists(engine::find::textContaining(line)); })) << "build \"" << build << "\"";
    // Needed beside the check above, because a line reading "v1.0.0 ()" also contains "v1.0.0".
    EXPECT_FALSE(tester->exists(engine::find::textContaining("()"))) << "build \"" << build << "\"";
  }
}

TEST_F(SettingTest, OnlyADisabledAccountLogsOut) {
  // The first attempt is refused by the server; clearing the faults further down lets the second
  // one through on the same screen.
  server.faults().set("/api/post/disableUserAccount", Fault{.kind = FaultKind::Envelope, .status = 500, .message = "No"});
  open(std::make_shared<Setting>());
  ASSERT_TRUE(waitFor("Disable Account"));
  tester->tap(text("Disable Account"));
  tester->pumpAndSettle();
  tester->tap(text("Confirm"));
  tester->pumpAndSettle();
  EXPECT_FALSE(shows("Are you sure you want to disable your account?")) << "closed before the action";
  // Nothing appears after a refusal that the test could wait for, so it runs the queued work
  // before checking that the student is still signed in.
  loop.runUntilIdle();
  tester->pumpAndSettle();
  EXPECT_FALSE(shows("Your account has been deleted !"));
  EXPECT_TRUE(shows("Logout"));

  server.faults().clearAll();
  tester->tap(text("Disable Account"));
  tester->pumpAndSettle();
  tester->tap(text("Confirm"));
  ASSERT_TRUE(waitFor("Your account has been deleted !"));
  EXPECT_TRUE(pumpUntil([&] { return !shows("Logout"); })) << "signed out to the first screen";
  // Signing out also has to empty the stored user, not only change the page.
  EXPECT_FALSE(wait(storage::LocalRepo().getUserData()));
}

// Replaces the image picker with a scripted one, so that each test decides what a pick returns.
class AadhaarTest : public testing::ProfileFixture {
 protected:
  void SetUp() override {
    // The base comes first because it provides the data directory the file is written to. The
    // content is plain text and no real picture: it only has to be a file that can be uploaded.
    ProfileFixture::SetUp();
    platform::installImagePicker(picker);
    card = dataHome / "card.png";
    std::ofstream(card, std::ios::binary) << "png bytes";
  }
  void TearDown() override {
    // The installed picker is taken out before the base tears down, so that it does not reach into
    // later tests.
    platform::installImagePicker(nullptr);
    ProfileFixture::TearDown();
  }
  void openScreen() {
    // The second argument is the screen to go on to after a successful upload; its text "Course
    // details" is how the tests recognise it.
    open(std::make_shared<AadhaarVerification>("Aadhaar Verification",
                                               engine::Scaffold({.body = engine::Text("Course details")})));
    ASSERT_TRUE(shows("Click an image"));
  }
  // The tiles' circle groups take the taps; the camera's icon is the one before the gallery's.
  void tapCamera() { tester->tap(byType<engine::Icon>().at(tester->count(byType<engine::Icon>()) - 2)); }

  std::shared_ptr<platform::FakeImagePicker> picker = std::make_shared<platform::FakeImagePicker>();
  std::filesystem::path card;
};

TEST_F(AadhaarTest, ACancelledPickSaysSoWithoutAWaitDialog) {
  openScreen();
  // An empty optional stands for a user who closed the picker without choosing.
  picker->answers.push_back(std::optional<std::filesystem::path>());
  tester->tap(byType<engine::Icon>().last());
  ASSERT_TRUE(waitFor("No image selected."));
  EXPECT_FALSE(shows("Please wait..."));
}

TEST_F(AadhaarTest, TheCameraTileFallsBackToTheFileDialogAndTheUploadOpensTheNextScreenInItsPlace) {
  openScreen();
  // Two answers for a single tap: the camera reports that it is unavailable, then the file dialog
  // returns the card. Pushed the other way round, the first pick would succeed and the fallback
  // would not be tried.
  picker->answers.push_back(std::make_exception_ptr(platform::SourceUnavailable(platform::PickSource::camera)));
  picker->answers.push_back(std::optional<std::filesystem::path>(card));
  tapCamera();
  ASSERT_TRUE(waitFor("Course details"));
  EXPECT_TRUE(waitFor("Successfully updated your Aadhaar."));
  tester->pumpAndSettle();
  EXPECT_FALSE(shows("Please wait..."));
  EXPECT_TRUE(pumpUntil([&] { return sent("post/update_profilev3") == 1; }));
  // The image's address is masked in the log, so only the field's presence can be checked. The
  // loop below goes through the whole log, since the upload's own lines could carry the address
  // too.
  EXPECT_THAT(lastRequest("post/update_profilev3"), HasSubstr(R"("aadhar_image_url":***)"));
  for (const auto& line : logs) EXPECT_THAT(line, ::testing::Not(HasSubstr("/bucket/files/"))) << "address logged";
}

TEST_F(AadhaarTest, AFailedUploadStaysWithTheReason) {
  // Only the upload to the bucket fails, so the profile update is not what stops the screen here.
  server.faults().set("/bucket/put", Fault{.kind = FaultKind::Envelope, .status = 403});
  openScreen();
  picker->answers.push_back(std::optional<std::filesystem::path>(card));
  tester->tap(byType<engine::Icon>().last());
  ASSERT_TRUE(waitFor("Encountered unexpected error. ")) << "the upload's own message comes first";
  // The two messages come one after the other; moving the clock on lets the second, which carries
  // the status code, be seen.
  tester->pump(3s);
  ASSERT_TRUE(waitFor("An error occurred: Upload failed with status code: 403"));
  tester->pumpAndSettle();
  EXPECT_FALSE(shows("Please wait..."));
  // The screen is still there with its tiles, so the user can pick again.
  EXPECT_TRUE(shows("Click an image"));
}

}  // namespace
}  // namespace app
