#pragma once

#include <string>

#include "app/blocs/test_maker_sections/test_maker_sections_bloc.h"
#include "app/models/test_maker/test_maker_records.h"
#include "app/screens/test_maker/test_maker_picker.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// The test maker's second step: the chosen series' sections, page by page; one to five are
// taken to the configuration.
class TestMakerSectionsScreen final : public engine::StatefulView {
 public:
  explicit TestMakerSectionsScreen(std::string testSeriesId) : testSeriesId(std::move(testSeriesId)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  std::string testSeriesId;  // the chosen ids joined with ","
};

// A section's row, as the test series' card.
class TestMakerSectionsCard final : public TestMakerPickCard {
 public:
  TestMakerSectionsCard(models::TestMakerSectionData section, std::size_t maximum,
                        test_maker::Selection<models::TestMakerSectionData>* selection,
                        test_maker::ReloadFlag* reload = nullptr);
  models::TestMakerSectionData section;
};

// The gathered sections in a bordered box; scrolling to within 100 of the end asks for the
// next page while the bloc has more.
struct TestMakerSectionsBodyOptions {
  TestMakerSectionList list;
  bool loadingMore = false;  // a further page is on its way: a loading row ends the list
  test_maker::Selection<models::TestMakerSectionData>* selection = nullptr;
  test_maker::ReloadFlag* reload = nullptr;
  std::size_t maximum = test_maker::kMaxSelection;
  std::string testSeriesId;
};
class TestMakerSectionsBody final : public engine::StatefulView, public TestMakerSectionsBodyOptions {
 public:
  explicit TestMakerSectionsBody(TestMakerSectionsBodyOptions options) : TestMakerSectionsBodyOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The search box of the sections ("Select test sections:").
class TestSectionsSearch final : public engine::StatelessView {
 public:
  TestSectionsSearch(test_maker::ReloadFlag* reload, engine::TextEditingController* searchController)
      : reload(reload), searchController(searchController) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  test_maker::ReloadFlag* reload;
  engine::TextEditingController* searchController;
};

}  // namespace app
