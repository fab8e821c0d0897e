/*
 * Checks the table of named apps: an app is made once for a name, found again by that name, and
 * refused when the name is empty, the project is missing or the options clash with the first ones.
 * The tests turn the fixture's fake loop to finish each future, and the teardown clears the shared
 * apps so that no name reaches the next test.
 */
#include "platform/firebase/core/firebase_app.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/fake_event_loop.h"

namespace platform::firebase {
namespace {

FirebaseOptions options(std::string project) {
  return {"key", "1:0:ios:x", "0", std::move(project), "http://127.0.0.1:1/rtdb/", "bucket", "app.id"};
}

class FirebaseAppTest : public ::testing::Test {
 protected:
  void TearDown() override { FirebaseApp::resetForTesting(); }
  template <class T>
  T await(engine::Future<T> future) {
    loop_.runUntilIdle();
    return future.get();
  }
  engine::FakeEventLoop loop_;
};

TEST_F(FirebaseAppTest, NamedAppKeepsItsOptionsAndASecondInitWithTheSameOptionsReturnsIt) {
  FirebaseApp* app = await(FirebaseApp::initializeApp("brightfen", options("p")));
  EXPECT_EQ(app->name(), "brightfen");
  EXPECT_EQ(&FirebaseApp::app("brightfen"), app);
  EXPECT_EQ(await(FirebaseApp::initializeApp("brightfen", options("p"))), app);
  EXPECT_EQ(FirebaseApp::appNames(), std::vector<std::string>{"brightfen"});
  EXPECT_THROW(FirebaseApp::app("other"), std::out_of_range);
}

TEST_F(FirebaseAppTest, RefusesANamelessAppIncompleteOptionsAndAClash) {
  EXPECT_THROW(await(FirebaseApp::initializeApp("", options("p"))), std::invalid_argument);
  EXPECT_THROW(await(FirebaseApp::initializeApp("x", options(""))), std::invalid_argument);
  await(FirebaseApp::initializeApp("brightfen", options("p")));
  // Just the project differs, "q" against "p"; the next line shows that the refused call left the
  // first app's options alone.
  EXPECT_THROW(await(FirebaseApp::initializeApp("brightfen", options("q"))), std::invalid_argument);
  EXPECT_EQ(FirebaseApp::app("brightfen").options().projectId, "p");
}

}  // namespace
}  // namespace platform::firebase
