#pragma once

#include <functional>

#include "engine/views/stateless_view.h"

namespace app {

struct PdfOptionBottomSheetOptions {
  bool showFirstPdf = false;
  bool showSecondPdf = false;
  std::function<void()> onFirstPdf{};
  std::function<void()> onSecondPdf{};
};

// "View PDF" with a picture for each of an item's two PDFs. It does not close itself: the
// actions decide.
class PdfOptionBottomSheet final : public engine::StatelessView, public PdfOptionBottomSheetOptions {
 public:
  explicit PdfOptionBottomSheet(PdfOptionBottomSheetOptions options) : PdfOptionBottomSheetOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
