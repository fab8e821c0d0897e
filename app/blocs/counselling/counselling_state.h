/*
 * States of the counselling list, one at a time in a variant. An empty reply has its own state, so
 * a view can tell it from a failure, and only the loaded and error states carry a payload.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/models/community/counselling_data.h"

namespace app {

struct CounsellingInitial {
  bool operator==(const CounsellingInitial&) const = default;
};
struct CounsellingLoading {
  bool operator==(const CounsellingLoading&) const = default;
};
struct CounsellingLoaded {
  std::vector<models::CounsellingDataModel> offers;
  bool operator==(const CounsellingLoaded&) const = default;
};
struct CounsellingNoData {
  bool operator==(const CounsellingNoData&) const = default;
};
struct CounsellingError {
  std::string message;
  bool operator==(const CounsellingError&) const = default;
};

using CounsellingState = std::variant<CounsellingInitial, CounsellingLoading, CounsellingLoaded, CounsellingNoData, CounsellingError>;

}  // namespace app
