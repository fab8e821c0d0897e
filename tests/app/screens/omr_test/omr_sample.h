/*
 * Turns records of the devserver's data file into the app's models, so that tests use the same
 * data the server answers with; an unknown id throws.
 */
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/models/tests/test_pdf_data.h"

namespace app::testing {

// A PDF or OMR test of the sample's series 32 as the devserver at `root` ("http://host:port/")
// serves it.
inline models::TestPDFData sampleOmrTest(const std::string& root, const std::string& id) {
  std::ifstream file(std::string(BF_SOURCE_DIR) + "/devserver/data/tests/institute.json");
  const auto institute = nlohmann::ordered_json::parse(file);
  for (const auto& test : institute["series_tests"]["32"]["test_pdf"])
    if (test["id"] == id) {
      std::string text = test.dump();
      // The 12 characters replaced include the closing slash, so `root` has to end in one. Working
      // on the dumped text reaches addresses at any depth of the record.
      for (auto at = text.find("http://HOST/"); at != std::string::npos; at = text.find("http://HOST/", at)) text.replace(at, 12, root);
      return models::TestPDFData::fromJson(nlohmann::ordered_json::parse(text));
    }
  throw std::runtime_error("no sample test " + id);
}

// Its id, 32, is the key under which sampleOmrTest finds its tests.
inline models::TestSeriesData sampleOmrSeries() {
  return models::TestSeriesData::fromJson(nlohmann::ordered_json{{"id", "32"}, {"title", "Banking Prelims Series"}, {"is_paid", "1"}});
}

}  // namespace app::testing
