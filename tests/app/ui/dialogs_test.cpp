/*
 * Checks the dialogs, the loader, the full-screen image and the snack bar that UIHelper puts over
 * a page, with time moved on by hand through pump. SetUp stacks a Result page over Home, so a
 * close that removes one route too many shows up in names, which lists the route stack from the
 * bottom. The flag from capture tells whether the caller's wait has ended. Steps that measure time
 * pump exact amounts first and settle only afterwards, so that settling cannot blur the moment of
 * closing.
 */
#include "app/helpers/ui_helper_dialogs.h"

#include "engine/widgets/interactive_viewer.h"
#include "tests/app/ui/ui_fixture.h"

using namespace engine;
using namespace std::chrono_literals;

namespace app::testing {
namespace {

// The title doubles as the route's name, which is what names reports. The builder keeps its own
// copy because it runs after this function has returned.
RouteRef page(std::string title) {
  return makePageRoute({.builder = [title](BuildContext&) -> ViewRef { return Scaffold({.body = Text(title)}); },
                        .settings = {.name = title}});
}

class DialogsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    show(Text("Home"));
    nav().push(page("Result")).ignore();
    tester.pumpAndSettle();
  }
  BuildContext& result() { return contextOf(find::text("Result")); }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (Route* r : nav().routes()) out.push_back(r->settings.name);
    return out;
  }
};

TEST_F(DialogsTest, AMessageDialogClosesItselfAfterTwoSecondsAndOnlyItself) {
  auto done = capture(UIHelper::showDialogMessage(result(), "Saved"));
  // Puts the dialog on screen before the time is measured; the 1900 ms and the later 100 ms then
  // add up to the two seconds.
  tester.pump();
  tester.pump(1900ms);
  EXPECT_TRUE(tester.exists(find::text("Saved")));
  EXPECT_FALSE(*done) << "the caller waits for the close";

  tester.pump(100ms);
  tester.pumpAndSettle();
  EXPECT_TRUE(*done);
  EXPECT_FALSE(tester.exists(find::text("Saved")));
  EXPECT_EQ(names(), (std::vector<std::string>{"/", "Result"}));
}

TEST_F(DialogsTest, AMessageDialogDismissedFirstLeavesThePageBeneathWhenItsTimeEnds) {
  auto done = capture(UIHelper::showDialogMessage(result(), "Saved"));
  tester.pumpAndSettle();
  tester.tapBarrier();
  tester.pumpAndSettle();
  EXPECT_FALSE(tester.exists(find::text("Saved")));

  // Lets the two seconds run out after the dialog has gone. A timer that simply popped the top
  // route would now take Result away.
  tester.pump(2s);
  tester.pumpAndSettle();
  EXPECT_TRUE(*done);
  EXPECT_EQ(names(), (std::vector<std::string>{"/", "Result"}));
}

TEST_F(DialogsTest, AnAutoCloseTakesOutOnlyItsDialogWhenAPageWasOpenedAboveIt) {
  auto done = capture(UIHelper::showDialogMessage(result(), "Saved"));
  tester.pumpAndSettle();
  nav().push(page("Details")).ignore();
  tester.pumpAndSettle();

  // The dialog is now in the middle of the stack, so closing it must remove that one route and
  // leave Details on top.
  tester.pump(2s);
  tester.pumpAndSettle();
  EXPECT_TRUE(*done);
  EXPECT_EQ(names(), (std::vector<std::string>{"/", "Result", "Details"}));
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"Details"}));
}

TEST_F(DialogsTest, TheSuccessDialogCannotBeDismissedAndCompletesWhenItCloses) {
  auto done = capture(UIHelper::showSuccessDialog(result(), "Payment received"));
  tester.pump();
  // This tap must have no effect: the text is still there 1900 ms later.
  tester.tapBarrier();
  tester.pump(1900ms);
  EXPECT_TRUE(tester.exists(find::text("Payment received")));
  EXPECT_FALSE(*done);

  tester.pump(100ms);
  tester.pumpAndSettle();
  EXPECT_TRUE(*done);
  EXPECT_FALSE(tester.exists(find::text("Payment received")));
  EXPECT_EQ(names(), (std::vector<std::string>{"/", "Result"}));
}

TEST_F(DialogsTest, TheLoaderStaysUntilItsCallerPopsIt) {
  UIHelper::showLoaderDialog(result());
  tester.pumpAndSettle();
  tester.tapBarrier();
  // Far longer than the other dialogs live, to show that no timer closes the loader; the code that
  // opened it has to pop it.
  tester.pump(10s);
  EXPECT_TRUE(tester.exists(find::text("Please wait...")));

  Navigator::of(result()).pop();
  tester.pumpAndSettle();
  EXPECT_FALSE(tester.exists(find::text("Please wait...")));
  EXPECT_EQ(names(), (std::vector<std::string>{"/", "Result"}));
}

TEST_F(DialogsTest, ThePaymentFailureDialogClosesWithItsOkButtonOrATapOutside) {
  UIHelper::showTransactionFailedDialog(result());
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::text("Oops.. Payment Unsuccessful")));
  tester.tap(find::text("OK"));
  tester.pumpAndSettle();
  EXPECT_EQ(names(), (std::vector<std::string>{"/", "Result"}));

  // Opened a second time because the first was used up by the button; this round closes through
  // the barrier.
  UIHelper::showTransactionFailedDialog(result());
  tester.pumpAndSettle();
  tester.tapBarrier();
  tester.pumpAndSettle();
  EXPECT_EQ(names(), (std::vector<std::string>{"/", "Result"}));
}

TEST_F(DialogsTest, TheFullScreenImageClosesWithItsCloseButton) {
  UIHelper::showFullScreenImage(result(), "http://127.0.0.1:1/banner.png");
  tester.pumpAndSettle();
  auto images = tester.all(find::byType<Image>());
  ASSERT_EQ(images.size(), 1u);
  const auto& image = static_cast<const Image&>(images[0]->view());
  EXPECT_EQ(image.location, "http://127.0.0.1:1/banner.png");
  // The height is a fraction of 800, about 615.4. The check reads the view's settings and does not
  // need the picture to load.
  EXPECT_DOUBLE_EQ(*image.height, 800 / 1.3);
  EXPECT_TRUE(tester.exists(descendantOf(find::byType<InteractiveViewer>(), find::byType<Image>()))) << "the picture zooms and pans";

  tester.tap(find::text("Close "));
  tester.pumpAndSettle();
  EXPECT_EQ(names(), (std::vector<std::string>{"/", "Result"}));
}

TEST_F(DialogsTest, AMessageShowsInASnackBarForTwoSeconds) {
  UIHelper::showMessage(result(), "Link copied");
  tester.pump();
  tester.pump(1999ms);
  EXPECT_TRUE(tester.exists(find::text("Link copied")));
  // The millisecond that completes the two seconds, 1999 + 1; no settling follows, so the bar must
  // be gone in this very frame.
  tester.pump(1ms);
  EXPECT_FALSE(tester.exists(find::text("Link copied")));
}

TEST_F(DialogsTest, AMessageSinkOutlivesTheScreenThatMadeIt) {
  // Taken while the page is alive and used after it is popped, so the sink must not depend on the
  // page's context.
  auto sink = UIHelper::messageSinkFor(result());
  nav().pop();
  tester.pumpAndSettle();
  sink("Could not open ftp://x");
  tester.pump();
  EXPECT_TRUE(tester.exists(find::text("Could not open ftp://x")));
}

TEST_F(DialogsTest, TheCommonErrorMessageKeepsItsTrailingBlank) {
  nav().push(makePageRoute({.builder = [](BuildContext&) -> ViewRef { return UIHelper::commonErrorMessage(); }})).ignore();
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::text("Uh Oh! Please retry ")));
}

}  // namespace
}  // namespace app::testing
