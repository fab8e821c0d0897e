/*
 * Shows one group of search matches as a scrolling list and picks the card for a row from the type
 * held in the `items` variant. The list builder visits the variant again for each index, so all
 * rows of a page take the same branch. Test-series cards hand their tap to the caller's callback
 * when there is one; the other cards are built from the item with no callback from here.
 */
#include "app/screens/search/search_result.h"

#include <nlohmann/json.hpp>

#include "app/helpers/page_route.h"
#include "app/helpers/style_helper.h"
#include "app/screens/folder_courses/folder_level_course_tile.h"
#include "app/screens/notes2/notes2_pdf_tile.h"
#include "app/screens/search/remembered_test_series.h"
#include "app/screens/store/store_card.h"
#include "app/ui/custom_scaffold.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// A value with no text form becomes "", so the card gets a string in every case.
std::string textOf(const models::JsonValue& value) { return models::asText(value.json()).value_or(""); }

}  // namespace

ViewRef SearchResult::build(BuildContext& context) const {
  return CustomScaffold({.body = searchItem(context), .showAppBar = false, .backgroundColor = Colors::white});
}

ViewRef SearchResult::searchItem(BuildContext&) const {
  // Local copies let the builder below capture the group and the callback by value, so it holds no
  // pointer to this view.
  const SearchResultItems shown = items;
  const TestSeriesTap onTestSeries = onTestSeriesTap;
  const int count = static_cast<int>(shown.size());
  return ListView::builder(
      count,
      [shown, onTestSeries](BuildContext& context, int index) -> ViewRef {
        const auto i = static_cast<std::size_t>(index);
        return std::visit(
            [&context, i, &shown, &onTestSeries](const auto& group) -> ViewRef {
              using T = std::decay_t<decltype(group)>;
              const auto& item = group.list[i];
              if constexpr (std::is_same_v<T, TestSeriesItems>) {
                return StyleHelper::getTestSeriesCard(textOf(item.id), textOf(item.logo), textOf(item.title), false,
                                                      [&context, item, onTestSeries] {
                                                        // The tap comes after the visit has returned, so the
                                                        // handler keeps its own copy of the item and the
                                                        // callback.
                                                        if (onTestSeries)
                                                          onTestSeries(context, item);
                                                        else
                                                          openTestSeries(context, item);
                                                      });
              } else if constexpr (std::is_same_v<T, FolderCourseItems>) {
                return std::make_shared<FolderLevelCourseTile>(item, FolderLevelCourseTileOptions{.initialParentId = "-1", .maxLines = 3});
              } else if constexpr (std::is_same_v<T, CourseItems>) {
                // The expiry flag belongs to the whole result, so every course card on the page
                // gets the same one.
                return StyleHelper::getMyCourseCard(nullptr, &item, shown.expiryFlag);
              } else if constexpr (std::is_same_v<T, ProductItems>) {
                return std::make_shared<StoreCard>(models::StoreData::fromSearchProduct(item));
              } else {
                // A new type in the variant would land in this branch and compile only if the tile
                // accepts its item.
                return std::make_shared<Notes2PdfTile>(item);
              }
            },
            shown.items);
      },
      {.key = ValueKey<std::string>("search-result-list"), .physics = ScrollPhysics::always});
}

}  // namespace app
