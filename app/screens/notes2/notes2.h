#pragma once

#include <string>

#include "app/models/content/notes2_pdf_data.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// The notes-PDF categories; a tap on one opens its PDFs.
class Notes2 final : public engine::StatefulView {
 public:
  explicit Notes2(std::string title) : title(std::move(title)) {}
  std::string title;
  std::unique_ptr<engine::StateBase> createState() const override;
};

class Notes2Tile final : public engine::StatelessView {
 public:
  explicit Notes2Tile(models::Notes2CategoryData category) : category(std::move(category)) {}
  models::Notes2CategoryData category;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// One category's PDFs, page by page as the student nears the end of the list.
class Notes2PdfsByCategory final : public engine::StatefulView {
 public:
  static constexpr double kLoadMoreDistance = 200;

  Notes2PdfsByCategory(models::Notes2CategoryData category, bool showAppBar) : category(std::move(category)), showAppBar(showAppBar) {}
  models::Notes2CategoryData category;
  bool showAppBar;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
