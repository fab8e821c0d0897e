/*
 * Checks how UpdateProfileBloc sorts a profile edit, sends the update and stores its result.
 * Set-up logs in through the network and stores the returned student, since the later updates need
 * that record. An edit is classified by InitiateProfileUpdate, while the write itself is made by
 * UpdateProfileData or AadhaarVerificationEvent. What was sent is read back from the captured log
 * lines.
 */
#include "app/blocs/update_profile/update_profile_bloc.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "tests/app/blocs/authentication/sign_in_fixture.h"

namespace app {
namespace {

using devserver::Fault;
using devserver::FaultKind;
using testing::Json;
using ::testing::HasSubstr;
using States = std::vector<UpdateProfileState>;

class UpdateProfileBlocTest : public testing::SignInFixture {
 protected:
  void SetUp() override {
    SignInFixture::SetUp();
    user = wait(network.userLogin(Json{{"email", "asha@brightfen.test"}, {"password", "asha-pass-1"}}));
    wait(storage::LocalRepo().setUserData(user));
  }

  // The body of the last request to `path` as the debug line shows it.
  std::string sentBody(const std::string& path) const {
    // Newest line first. The matched line has to contain the body marker, because substr throws
    // when find returns npos.
    for (auto it = logs.rbegin(); it != logs.rend(); ++it)
      if (it->find("/" + path + " ") != std::string::npos) return it->substr(it->find("body => "));
    return {};
  }
  // Counts only lines that start with the call prefix, so other log lines naming the same path do
  // not inflate the number.
  std::size_t sent(const std::string& path) const {
    return std::count_if(logs.begin(), logs.end(), [&](const std::string& line) {
      return line.rfind("API Called => ", 0) == 0 && line.find("/" + path + " ") != std::string::npos;
    });
  }

  models::SignInData user;
  UpdateProfileBloc bloc{NetworkHelper()};
};

TEST_F(UpdateProfileBlocTest, AnEditIsSortedByWhatChangedAndComparedUntrimmed) {
  struct Case {
    const char* newName;
    const char* newPhone;
    UpdateProfileState answer;
  };
  // The second row differs from the old name by one trailing space and still counts as a change.
  // In the last two rows the name changes too, but the phone number decides the answer.
  const std::vector<Case> cases = {
      {"Asha Verma", "9876543210", NoChanges{}},
      {"Asha Verma ", "9876543210", UpdateOnlyName{}},
      {"Asha", "98765", InvalidPhoneNumber{}},
      {"Asha", "9123456789", VerifyPhoneForProfileUpdate{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.newName) + " / " + c.newPhone);
    EXPECT_EQ(statesFor(bloc, InitiateProfileUpdate{user, "Asha Verma", "9876543210", c.newName, c.newPhone}, 2),
              (States{UpdateProfileLoading{}, c.answer}));
  }
  // Taken after the loop, so both counts cover all four cases.
  EXPECT_EQ(sent("get/sendotpv2"), 1u) << "only the valid new number gets a code";
  EXPECT_EQ(sent("post/update_profilev3"), 0u);
}

TEST_F(UpdateProfileBlocTest, AFailedCodeRequestIsAnError) {
  server.faults().set("/api/get/sendotpv2", Fault{.kind = FaultKind::Envelope, .status = 500, .message = "SMS gateway down"});
  auto states = statesFor(bloc, InitiateProfileUpdate{user, "Asha Verma", "9876543210", "Asha", "9123456789"}, 2);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<UpdateProfileError>(states[1]));
}

TEST_F(UpdateProfileBlocTest, ANameUpdateSendsTheBodyInOrderAndStoresTheName) {
  EXPECT_EQ(statesFor(bloc, UpdateProfileData{" Asha V ", "9876543210", ""}, 2),
            (States{UpdateProfileLoading{}, UpdateProfileSuccess{}}));
  EXPECT_THAT(sentBody("post/update_profilev3"),
              HasSubstr(R"({"name":" Asha V ","phone":"9876543210","userid":"101","district":"","mydeviceid":"",)"
                        R"("update_type":"PROFILE_UPDATE","devicetoken":)"));
  wait(storage::LocalRepo::settle());
  auto stored = wait(storage::LocalRepo().getUserData());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->name, " Asha V ");
}

TEST_F(UpdateProfileBlocTest, ARefusedUpdateShowsTheRepliesDataAndStoresNothing) {
  server.faults().set("/api/post/update_profilev3", Fault{.kind = FaultKind::Envelope, .status = 500, .message = "down"});
  auto states = statesFor(bloc, UpdateProfileData{"New", "9876543210", ""}, 2);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<UpdateProfileError>(states[1]));
  // The name stored by SetUp() must survive, so a refused update leaves no partial change.
  EXPECT_EQ(wait(storage::LocalRepo().getUserData())->name, "Asha Verma");
}

TEST_F(UpdateProfileBlocTest, AnAadhaarUpdateSendsTheStoredNameAndPhoneWithoutUpdateTypeOrTheAddressInTheLog) {
  EXPECT_EQ(statesFor(bloc, AadhaarVerificationEvent{"http://bucket/card.jpg"}, 2),
            (States{UpdateProfileLoading{}, AadhaarVerified{}}));
  const std::string body = sentBody("post/update_profilev3");
  // Unlike a name update, this body has no district between the user id and the device id; the one
  // string checks both the values and their order.
  EXPECT_THAT(body, HasSubstr(R"({"name":"Asha Verma","phone":"9876543210","userid":"101","mydeviceid":"","devicetoken":)"));
  // The log masks the image address, so the key can be checked but its value must not appear.
  EXPECT_THAT(body, HasSubstr(R"("aadhar_image_url":***)"));
  EXPECT_THAT(body, ::testing::Not(HasSubstr("update_type")));
  EXPECT_THAT(body, ::testing::Not(HasSubstr("card.jpg")));
}

TEST_F(UpdateProfileBlocTest, WithoutAStoredStudentEveryUpdateIsAnError) {
  // SetUp() stored a student, so the record has to be removed before either event is tried.
  storage::LocalRepo().remove(storage::keys::kUserData);
  for (UpdateProfileEvent event : {UpdateProfileEvent(UpdateProfileData{"A", "9876543210", ""}),
                                   UpdateProfileEvent(AadhaarVerificationEvent{"x"})}) {
    auto states = statesFor(bloc, event, 2);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<UpdateProfileError>(states[1]));
  }
  EXPECT_EQ(sent("post/update_profilev3"), 0u);
}

}  // namespace
}  // namespace app
