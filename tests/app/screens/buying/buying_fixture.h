#pragma once

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/models/catalogue/all_course_data.h"
#include "app/screens/payments/individual_payment_dialog.h"
#include "tests/app/screens/profile/profile_fixture.h"

namespace app::testing {

// A buying screen or flow started from a first page of the whole app, signed in as the sample
// student, headless against the devserver.
class BuyingFixture : public ProfileFixture {
 protected:
  // The first page's "go" runs `action` with the page's context.
  void startFrom(std::function<void(engine::BuildContext&)> action) {
    tester = std::make_unique<engine::ViewTester>(loop, engine::ViewTesterOptions{.windowSize = {400, 800}});
    tester->pumpView(Mirelo(NetworkHelper(), engine::Builder([action](engine::BuildContext& context) -> engine::ViewRef {
                              return engine::Scaffold({.body = engine::Center(engine::TextButton(
                                                           {.onPressed = [&context, action] { action(context); }, .child = engine::Text("go")}))});
                            })));
    tester->tap(engine::find::text("go"));
    tester->pump();
  }

  static models::AllCourseData course(const std::string& extraKeys) {
    return models::AllCourseData::fromJson(Json::parse(R"({"id": "12", "course_name": "Physics", "price": "999",
      "price_without_gst": "847", "course_thumbnail": "p.png", "price_kicker": "0", "folder_wise_course": "0")" +
                                                        (extraKeys.empty() ? "" : ", " + extraKeys) + "}"));
  }

  bool sheetOpened() { return pumpUntil([&] { return tester->exists(engine::find::byType<IndividualPaymentDialog>()); }); }
  const IndividualPaymentDialog& sheet() const {
    return dynamic_cast<const IndividualPaymentDialog&>(tester->element(engine::find::byType<IndividualPaymentDialog>()).view());
  }
  const models::CommonPaymentModel& request() const { return sheet().request; }
};

}  // namespace app::testing
