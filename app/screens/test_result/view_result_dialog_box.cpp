#include "app/screens/test_result/view_result_dialog_box.h"

#include "app/helpers/page_route.h"
#include "app/screens/home/placeholders/pending_screen.h"
#include "engine/nav/navigator.h"

namespace app {

void showViewResultAfterSubmission(engine::NavigatorState& navigator, ViewResultDialogBoxOptions options) {
  // The ended attempt must not be taken up again by going back: its page is replaced.
  auto page = std::make_shared<PendingScreen>(
      "ViewResultDialogBox", PendingScreenOptions{.title = "Result",
                                                  .values = {{"testId", options.testId},
                                                             {"subjectId", options.subjectId},
                                                             {"testSeriesId", options.testSeriesId},
                                                             {"partialMarking", options.partialMarking},
                                                             {"questionsUrl", options.questionsUrl},
                                                             {"questionsUrl2", options.questionsUrl2}}});
  navigator.pushReplacement(pageRoute(std::move(page))).ignore();
}

}  // namespace app
