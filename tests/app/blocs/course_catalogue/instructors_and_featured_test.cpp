/*
 * Checks the instructors bloc, the featured classes bloc and the direct request for a course's
 * questions. Each starts from sample data and then receives bodies that leave out a key or change
 * a type. This draws the line between an empty result and an error, a line that differs between
 * them: questions may come without data, while the instructors need message and the featured
 * classes need total. A given body stays in place until it is replaced or cleared.
 */
#include <gtest/gtest.h>

#include "app/api/network_helper.h"
#include "app/blocs/featured_classes/featured_classes_bloc.h"
#include "app/blocs/instructors/instructors_bloc.h"
#include "app/models/json.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;

class InstructorsAndFeaturedTest : public testing::DashboardFixture {
 protected:
  // Replaces the reply for one path with this exact text under status 200, so what is tested is
  // the reading of the body.
  void giveBody(const std::string& path, std::string body) {
    server.faults().set("/api/get/" + path, {FaultKind::GivenBody, 200, "", std::move(body)});
  }
  InstructorsBloc instructors{network};
  FeaturedClassesBloc featured{network};
};

TEST_F(InstructorsAndFeaturedTest, InstructorsLoadAndAReplyWithoutMessageIsAnError) {
  auto states = statesUntil(instructors, seen<InstructorsLoadedState>(), LoadInstructorsEvent{"31", "1"});
  EXPECT_TRUE(std::holds_alternative<InstructorsLoadingState>(states.front()));
  EXPECT_EQ(ofKind<InstructorsLoadedState>(states).at(0).instructors.at(0).name, "Dr. Meera Iyer");
  // Course "25" has no instructors in the sample, which gives the no-data state and not an error.
  statesUntil(instructors, seen<InstructorsNoDataState>(), LoadInstructorsEvent{"25", "1"});

  // The empty data list alone would look like a course without instructors. The absent message key
  // turns it into an error, and the error text names that key.
  giveBody("instructors", R"({"status":200,"data":[]})");
  states = statesUntil(instructors, seen<InstructorsErrorState>(), LoadInstructorsEvent{"31", "1"});
  EXPECT_NE(ofKind<InstructorsErrorState>(states).at(0).message.find("message"), std::string::npos);
  // A name of another kind fails too; the bloc stays usable afterwards.
  giveBody("instructors", R"({"status":200,"message":"ok","data":[{"id":1,"name":5}]})");
  statesUntil(instructors, seen<InstructorsErrorState>(), LoadInstructorsEvent{"31", "1"});
  // The given body has to be cleared first, or the last load would read the broken reply again.
  server.faults().clearAll();
  statesUntil(instructors, seen<InstructorsLoadedState>(), LoadInstructorsEvent{"31", "1"});
}

TEST_F(InstructorsAndFeaturedTest, QuestionsWithoutDataAreAnEmptyList) {
  // This goes straight to the network helper, with no bloc between, so failures arrive here as
  // exceptions instead of states.
  auto faqs = wait(network.getFaqs(models::Json{{"course_id", "31"}, {"folder_wise_course", "1"}}));
  ASSERT_EQ(faqs.data.size(), 2u);
  EXPECT_EQ(faqs.data[0].question, "Are the classes recorded?");
  giveBody("faqs", R"({"message":"Success","status":200})");
  // A missing data key is accepted as an empty list, whereas a question holding the number 3 below
  // makes the call throw.
  EXPECT_TRUE(wait(network.getFaqs(models::Json{{"course_id", "31"}})).data.empty());
  giveBody("faqs", R"({"message":"Success","status":200,"data":[{"question":3}]})");
  EXPECT_ANY_THROW(wait(network.getFaqs(models::Json{{"course_id", "31"}})));
}

TEST_F(InstructorsAndFeaturedTest, FeaturedVideosLoadAndAReplyWithoutTotalFails) {
  auto states = statesUntil(featured, seen<FeaturedClassesLoaded>(), LoadFeaturedClasses{});
  EXPECT_TRUE(std::holds_alternative<FeaturedClassesLoading>(states.front()));
  EXPECT_FALSE(ofKind<FeaturedClassesLoaded>(states).at(0).videos.empty());

  // This body and the next differ only in total. With "total":0 the empty list means no videos,
  // and without the key the same list is an error.
  giveBody("live_classv2", R"({"status":200,"msg":"ok","data":[],"message":"Success","total":0})");
  statesUntil(featured, seen<FeaturedClassesNoVideos>(), LoadFeaturedClasses{});
  giveBody("live_classv2", R"({"status":200,"msg":"ok","data":[],"message":"Success"})");
  states = statesUntil(featured, seen<FeaturedClassesError>(), LoadFeaturedClasses{});
  EXPECT_NE(ofKind<FeaturedClassesError>(states).at(0).message.find("total"), std::string::npos);
}

}  // namespace
}  // namespace app
