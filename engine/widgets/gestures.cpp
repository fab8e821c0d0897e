/*
 * Plays a whole drag through the pan handlers in one call, unhandled only when all three are
 * unset.
 */
#include "engine/widgets/gestures.h"

namespace engine {

bool GestureDetector::drag(const DragDetails& start, const std::vector<DragDetails>& updates, const DragDetails& end) const {
  if (!onPanStart && !onPanUpdate && !onPanEnd) return false;
  invoke(onPanStart, start);
  for (const auto& update : updates) invoke(onPanUpdate, update);
  invoke(onPanEnd, end);
  return true;
}

}  // namespace engine
