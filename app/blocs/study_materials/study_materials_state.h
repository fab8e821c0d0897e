#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/models/buying/store_data.h"
#include "app/models/content/study_material_data.h"

namespace app {

// Every state after the first names the kind of the request it answers, so that each screen of
// the one shared bloc shows only its own list.
struct StudyMaterialsInitial {
  bool operator==(const StudyMaterialsInitial&) const = default;
};
struct StudyMaterialByTypeLoading {
  std::string kind;
  bool operator==(const StudyMaterialByTypeLoading&) const = default;
};
struct StudyMaterialByTypeLoaded {
  std::string kind;
  std::vector<models::StudyMaterialData> list;
  bool operator==(const StudyMaterialByTypeLoaded&) const = default;
};
struct NoStudyMaterialByType {
  std::string kind;
  bool operator==(const NoStudyMaterialByType&) const = default;
};
struct StoreLoading {
  bool operator==(const StoreLoading&) const = default;
};
struct StoreLoaded {
  std::vector<models::StoreData> products;
  bool operator==(const StoreLoaded&) const = default;
};
struct NoStore {
  bool operator==(const NoStore&) const = default;
};
struct StudyMaterialsError {
  std::string kind;  // StudyMaterialKind::store for the store's
  std::string message;
  bool operator==(const StudyMaterialsError&) const = default;
};

using StudyMaterialsState = std::variant<StudyMaterialsInitial, StudyMaterialByTypeLoading, StudyMaterialByTypeLoaded,
                                         NoStudyMaterialByType, StoreLoading, StoreLoaded, NoStore, StudyMaterialsError>;

// The kind a state answers; none for the first state.
std::optional<std::string> kindOf(const StudyMaterialsState& state);

}  // namespace app
