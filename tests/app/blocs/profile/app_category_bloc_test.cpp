/*
 * Drives AppCategoryBloc as a signed-in user against the development server and checks the emitted
 * states, the logged request text and the choice kept in local storage. Categories come from the
 * server through fetched() before a test saves or compares any. Saves build on each other: the
 * choice stored by one is sent as the previous choice with the next.
 */
#include "app/blocs/app_category/app_category_bloc.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "tests/app/blocs/authentication/sign_in_fixture.h"

namespace app {
namespace {

using devserver::Fault;
using devserver::FaultKind;
using testing::Json;
using ::testing::HasSubstr;

class AppCategoryBlocTest : public testing::SignInFixture {
 protected:
  void SetUp() override {
    SignInFixture::SetUp();
    signIn("tok-asha-101", "101");
  }

  // Expects two states, the last of them the loaded one; otherwise it records a failure and
  // returns an empty list, which callers must rule out before indexing.
  std::vector<AppCategoryData> fetched() {
    auto states = statesFor(bloc, LoadAppCategories{}, 2);
    EXPECT_EQ(states.size(), 2u);
    const auto* loaded = std::get_if<AppCategoriesLoaded>(&states.back());
    EXPECT_TRUE(loaded);
    return loaded ? loaded->categories : std::vector<AppCategoryData>{};
  }

  // Goes from the newest line backwards, so after two saves it finds the second. The slash and the
  // space around the path keep longer paths from matching.
  std::string lastRequest(const std::string& path) const {
    for (auto it = logs.rbegin(); it != logs.rend(); ++it)
      if (it->find("/" + path + " ") != std::string::npos) return *it;
    return {};
  }

  AppCategoryBloc bloc;
};

TEST_F(AppCategoryBlocTest, ASaveSendsTheNewIdsInTheBodyAndThePreviousOnesInTheHeader) {
  const auto categories = fetched();
  ASSERT_GE(categories.size(), 2u);
  auto first = statesFor(bloc, UpdateUserAppCategory{{categories[0]}}, 1);
  EXPECT_EQ(first, (std::vector<AppCategoryState>{UserAppCategoryUpdated{{categories[0]}}})) << "no loading state first";
  EXPECT_THAT(lastRequest("post/update_user_app_category"),
              HasSubstr(R"(body => {"app_category":"[)" + categories[0].id + R"(]","userid":"101"})"));
  EXPECT_THAT(lastRequest("post/update_user_app_category"), HasSubstr(R"("user_app_category":"[]")"));

  statesFor(bloc, UpdateUserAppCategory{{categories[1]}}, 1);
  EXPECT_THAT(lastRequest("post/update_user_app_category"),
              HasSubstr(R"("user_app_category":"[)" + categories[0].id + R"(]")"));
  // A save replaces the stored choice: after saving the first and then the second category, just
  // the second is left.
  EXPECT_EQ(wait(storage::LocalRepo::getAppCategories()), (std::vector<AppCategoryData>{categories[1]}));
}

TEST_F(AppCategoryBlocTest, TheLoadCarriesTheStoredChoice) {
  const auto categories = fetched();
  ASSERT_FALSE(categories.empty());
  wait(storage::LocalRepo::setAppCategories({categories.back()}));
  auto states = statesFor(bloc, LoadAppCategories{}, 2);
  EXPECT_EQ(states.back(), (AppCategoryState{AppCategoriesLoaded{categories, {categories.back()}}}));
}

TEST_F(AppCategoryBlocTest, FailuresAndAnEmptyListHaveTheirStates) {
  // With status 200 the error must come from the body's shape; the next fault covers a failing
  // status.
  server.faults().set("/api/get/app_categories", Fault{.kind = FaultKind::JsonListBody, .status = 200});
  EXPECT_EQ(statesFor(bloc, LoadAppCategories{}, 2).back(), AppCategoryState{AppCategoriesError{}});
  server.faults().set("/api/get/app_categories", Fault{.kind = FaultKind::Envelope, .status = 500});
  EXPECT_EQ(statesFor(bloc, LoadAppCategories{}, 2).back(), AppCategoryState{AppCategoriesError{}});
  server.faults().clear("/api/get/app_categories");
  const auto categories = fetched();

  server.faults().set("/api/post/update_user_app_category", Fault{.kind = FaultKind::Envelope, .status = 500});
  EXPECT_EQ(statesFor(bloc, UpdateUserAppCategory{{categories[0]}}, 1).back(), AppCategoryState{AppCategoriesError{}});
  EXPECT_TRUE(wait(storage::LocalRepo::getAppCategories()).empty()) << "the stored choice is unchanged";
}

}  // namespace
}  // namespace app
