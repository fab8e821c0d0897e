#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "app/blocs/omr_test/omr_sheet_store.h"
#include "app/blocs/omr_test/omr_test_bloc.h"
#include "app/blocs/omr_test/omr_test_timer_bloc.h"
#include "app/models/tests/test_pdf_data.h"
#include "app/models/tests/test_series_data.h"
#include "app/storage/local_repo.h"
#include "app/screens/test_titles/test_pdf.h"
#include "tests/app/screens/omr_test/omr_sample.h"
#include "tests/app/screens/search/screens_fixture.h"

namespace app::testing {

// The sample series' PDF and OMR tests in the list a series page shows, under the app-wide OMR
// blocs, against the devserver.
class OmrScreensFixture : public ScreensFixture {
 protected:
  void TearDown() override {
    tester.reset();
    setOmrTestStoreForTesting(std::nullopt);
    ScreensFixture::TearDown();
  }

  models::TestPDFData sampleTest(const std::string& id) { return sampleOmrTest(server.rootUrl(), id); }

  void openList(std::vector<std::string> ids, engine::Size window = {400, 800}) {
    std::vector<models::TestPDFData> tests;
    for (const auto& id : ids) tests.push_back(sampleTest(id));
    openTests(std::move(tests), window);
  }
  void openTests(std::vector<models::TestPDFData> tests, engine::Size window = {400, 800}) {
    auto list = engine::Scaffold({.body = std::make_shared<TestPdf>("", sampleOmrSeries(), std::move(tests))});
    tester = std::make_unique<engine::ViewTester>(loop, engine::ViewTesterOptions{.windowSize = window});
    tester->pumpView(engine::MultiBlocProvider(
        {.providers = {engine::BlocProvider<OmrTestBloc>({.create = [](engine::BuildContext&) { return std::make_shared<OmrTestBloc>(NetworkHelper()); }}),
                       engine::BlocProvider<OmrTestTimerBloc>({.create = [](engine::BuildContext&) { return std::make_shared<OmrTestTimerBloc>(); }})},
         .child = engine::Application({.navigatorKey = navigatorKey, .home = list})}));
    tester->pumpAndSettle();
  }

  OmrTestBloc& engineBloc() { return navigatorKey.currentState()->context().read<OmrTestBloc>(); }
  OmrTestTimerBloc& timerBloc() { return navigatorKey.currentState()->context().read<OmrTestTimerBloc>(); }

  // Seconds on the fake clock, one tick at a time, with the stores each tick makes (a tick shows
  // once its store is in the file).
  void seconds(int count) {
    for (int i = 0; i < count; ++i) {
      tester->pump(std::chrono::seconds(1));
      settleStore();
    }
    tester->pump();
  }
  // The store's writes under way landed, and what waited on them done.
  void settleStore() {
    loop.runUntilIdle();
    wait(storage::LocalRepo::settle());
    loop.runUntilIdle();
  }

  std::vector<models::TestOmrModel> storedSheets() { return wait(storage::LocalRepo::getTestOMRModelsList()); }
  std::optional<models::TestOmrModel> storedSheet(const std::string& id) {
    for (auto& sheet : storedSheets())
      if (sheet.id == id) return sheet;
    return std::nullopt;
  }

  static engine::Finder bubble(std::size_t index, const std::string& letter) {
    return byKey("omr-bubble-" + std::to_string(index) + "-" + letter);
  }
  static engine::Finder row(std::size_t index, const std::string& letter) { return byKey("omr-row-" + std::to_string(index) + "-" + letter); }

  // The answer file the end of the test named, from the bucket.
  Json uploadedFile(const std::string& id) {
    std::string address;
    for (const auto& request : server.requestsTo("/api/test_omr/end_test_attemptv4"))
      if (request.at("id") == id) address = request.at("answer");
    const auto at = address.find("/bucket/files/");
    if (at == std::string::npos) return nullptr;
    httplib::Client client(server.rootUrl().substr(0, server.rootUrl().size() - 1));
    auto reply = client.Get(address.substr(at));
    if (!reply || reply->status != 200) return nullptr;
    return Json::parse(reply->body);
  }
};

}  // namespace app::testing
