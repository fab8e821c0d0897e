#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/api/network_helper.h"
#include "app/models/test_maker/test_maker_records.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

struct LoadTestMakerSections {
  std::string start;         // the offset of the first wanted row, "0" for the first page
  std::string testSeriesId;  // the chosen test-series ids joined with ","
  bool operator==(const LoadTestMakerSections&) const = default;
};
using TestMakerSectionsEvent = std::variant<LoadTestMakerSections>;

// The sections gathered so far: the one list the bloc grows page by page and every state shows.
using TestMakerSectionList = std::shared_ptr<std::vector<models::TestMakerSectionData>>;

// Same rows (the list's content) and flag; a state never holds a null list.
bool sameRows(const TestMakerSectionList& a, const TestMakerSectionList& b);

struct TestMakerSectionsInitial {
  bool operator==(const TestMakerSectionsInitial&) const = default;
};
struct TestMakerSectionsLoading {
  TestMakerSectionList list;  // possibly empty
  bool operator==(const TestMakerSectionsLoading& other) const { return sameRows(list, other.list); }
};
struct TestMakerSectionsLoaded {
  TestMakerSectionList list;
  bool moreAvailable = false;
  bool operator==(const TestMakerSectionsLoaded& other) const {
    return moreAvailable == other.moreAvailable && sameRows(list, other.list);
  }
};
struct TestMakerSectionsNoData {
  bool operator==(const TestMakerSectionsNoData&) const = default;
};
struct TestMakerSectionsError {
  bool operator==(const TestMakerSectionsError&) const = default;
};
using TestMakerSectionsState = std::variant<TestMakerSectionsInitial, TestMakerSectionsLoading, TestMakerSectionsLoaded,
                                            TestMakerSectionsNoData, TestMakerSectionsError>;

// The sections of the chosen test series, gathered page by page (the server's page size); a
// load from start "0" begins a new gathering.
class TestMakerSectionsBloc : public engine::Bloc<TestMakerSectionsEvent, TestMakerSectionsState> {
 public:
  explicit TestMakerSectionsBloc(NetworkHelper network);

 private:
  engine::Future<void> _loadSections(LoadTestMakerSections event, engine::Emitter<TestMakerSectionsState>& emit);

  NetworkHelper network_;
  TestMakerSectionList gathered_ = std::make_shared<std::vector<models::TestMakerSectionData>>();
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::TestMakerSectionsEvent, app::TestMakerSectionsState);
ENGINE_BLOC_PROVIDER_EXTERN(app::TestMakerSectionsBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::TestMakerSectionsBloc);
