/*
 * Fetches a subjective test by its id and opens its page with the course and series it was reached
 * from.
 */
#include <nlohmann/json.hpp>

#include "app/api/network_helper.h"
#include "app/helpers/logging.h"
#include "app/helpers/page_route.h"
#include "app/helpers/test_helper.h"
#include "app/screens/subjective_test/subjective_test_view.h"

namespace app {

engine::Future<void> TestHelper::openSubjectiveTest(engine::BuildContext& context, std::optional<models::AllCourseData> course,
                                                    std::optional<models::TestSeriesData> series, std::string testId) {
  models::Json query{{"id", testId}};
  std::optional<models::TestPDFData> test;
  // A failed request is logged and nothing opens.
  try {
    test = co_await NetworkHelper().getTestSubjectiveById(std::move(query));
  } catch (const std::exception& e) {
    dLog(std::string("openSubjectiveTest - ") + e.what());
    co_return;
  }
  if (!context.mounted()) co_return;
  // All three values are handed over by move, so none may be used after this.
  moveTo(context, std::make_shared<SubjectiveTestView>(std::move(course), std::move(*test), std::move(series)));
}

}  // namespace app
