/*
 * Checks how a webinar id becomes a player address. The bloc asks the server to confirm the
 * stream, then combines the id with the stored student record into a URL and emits JoinWebinar. A
 * refused stream, a failed reply or a missing student record ends in WebinarError instead.
 */
#include "app/blocs/webinar/webinar_bloc.h"

#include <gtest/gtest.h>

#include "app/config/edition_settings.h"
#include "app/storage/local_repo.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;

class WebinarBlocTest : public testing::DashboardFixture {
 protected:
  // Stores the student the address is built from. Waiting for the write matters, since the bloc
  // reads the record while handling the event.
  void storeUser() {
    models::SignInData user;
    user.userid = "101";
    // The ampersand and the space in the name are there to exercise query encoding.
    user.token = "tok&101";
    user.name = "Asha Verma";
    wait(storage::LocalRepo().setUserData(user));
  }
  WebinarBloc bloc{network};
};

TEST_F(WebinarBlocTest, AConfirmedStreamGivesThePlayerAddressForTheStudent) {
  storeUser();
  auto states = statesUntil(bloc, seen<JoinWebinar>(), AuthenticateWebinarId{"rs-814"});
  EXPECT_TRUE(std::holds_alternative<AuthenticatingWebinarId>(states.front()));
  // The token's & becomes %26 and the space in the name %20; a bare & would split the token into
  // two parameters.
  EXPECT_EQ(ofKind<JoinWebinar>(states).at(0).playerUrl,
            EditionSettings::current().webinarPlayerHost + "/webinar-player?webinarId=rs-814&token=tok%26101&name=Asha%20Verma&userId=101");
  const auto sent = server.requestsTo("/api/Livepush/get_schedule_id_by_meetingid");
  // One lookup is enough to confirm a stream.
  ASSERT_EQ(sent.size(), 1u);
}

TEST_F(WebinarBlocTest, ARefusalAFailureOrNoStoredStudentIsTheErrorState) {
  // No stored user record: the stream is known, but there is nobody to join as.
  EXPECT_FALSE(ofKind<WebinarError>(statesUntil(bloc, seen<WebinarError>(), AuthenticateWebinarId{"rs-814"})).empty());
  storeUser();
  // The student is stored by now, so this error can come only from the unknown stream id.
  EXPECT_FALSE(ofKind<WebinarError>(statesUntil(bloc, seen<WebinarError>(), AuthenticateWebinarId{"rs-unknown"})).empty());
  server.faults().set("/api/Livepush/get_schedule_id_by_meetingid", {FaultKind::Envelope, 201, "Created"});
  auto states = statesUntil(bloc, seen<WebinarError>(), AuthenticateWebinarId{"rs-814"});
  EXPECT_TRUE(ofKind<JoinWebinar>(states).empty()) << "another 2xx is a refusal too";
  server.faults().clear("/api/Livepush/get_schedule_id_by_meetingid");
  // The same bloc joins normally once the fault is gone, so earlier errors leave nothing behind.
  EXPECT_FALSE(ofKind<JoinWebinar>(statesUntil(bloc, seen<JoinWebinar>(), AuthenticateWebinarId{"rs-814"})).empty());
}

}  // namespace
}  // namespace app
