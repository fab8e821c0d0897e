#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/models/test_omr/test_omr_model.h"
#include "app/models/tests/test_pdf_data.h"
#include "engine/core/future.h"
#include "engine/views/build_context.h"

namespace app {

// The OMR side of a test-series card: what its main button reads for the stored sheet of the
// test ("Attempt", "Resume Test " or "View Result") and what its buttons open.
struct OmrTestOpener {
  static std::string mainLabel(const std::optional<models::TestOmrModel>& stored);
  static bool offersReattempt(const std::optional<models::TestOmrModel>& stored);
  // "Attempt", "Resume Test " and "View Result".
  static void openMain(engine::BuildContext& context, const models::TestPDFData& test,
                       const std::optional<models::TestOmrModel>& stored);
  static void reattempt(engine::BuildContext& context, const models::TestPDFData& test);
};

// The stored sheets by test id; none when the stored list cannot be read (every OMR test then
// counts as never opened).
engine::Future<std::vector<models::TestOmrModel>> storedOmrSheets();

}  // namespace app
