#pragma once

#include "devserver/routes/routes.h"

namespace devserver {

// The test maker (data/tests/test_maker.json): its test series, their sections by pages of ten
// from `start`, and practice tests of the asked counts drawn from the sections' question banks.
void addTestMakerRoutes(RouteContext& context);

}  // namespace devserver
