/*
 * Keeps the sheet's height as a share of the window's and changes it as the student drags.
 * Dragging only resizes; closing is decided at release, so a sheet pulled too low can still be
 * pushed back up first.
 */
#include "app/ui/sheets/draggable_sheet.h"

#include <algorithm>
#include <optional>

#include "engine/nav/navigator.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

class DraggableSheetState final : public State<DraggableSheet> {
 public:
  ViewRef build(BuildContext& context) override {
    // Taken on the first build only; later rebuilds keep the dragged size.
    if (!size_) size_ = view().initialChildSize;
    // The sheet's route spans the window, so the window's height is the sheet's measure.
    const double height = MediaQuery::of(context).size.height;
    auto drag = [this, height](const DragDetails& update) {
      if (height <= 0) return;
      // In a window 800 high, dragging down by 80 takes 0.4 to 0.3. Only the maximum is enforced
      // here: the share must be able to fall below the minimum for the release to close the sheet.
      setState([&] { size_ = std::min(view().maxChildSize, *size_ - update.delta.dy / height); });
    };
    auto release = [this](const DragDetails&) {
      if (*size_ < view().minChildSize && mounted()) Navigator::of(this->context()).pop();
    };
    // The share can drop below zero during a long drag, and a height cannot.
    return Align({.alignment = Alignments::bottomCenter,
                  .child = SizedBox({.height = height * std::max(0.0, *size_),
                                     .child = GestureDetector({.onPanUpdate = drag, .onPanEnd = release, .child = view().child})})});
  }

 private:
  std::optional<double> size_;
};

}  // namespace

std::unique_ptr<StateBase> DraggableSheet::createState() const { return std::make_unique<DraggableSheetState>(); }

}  // namespace app
