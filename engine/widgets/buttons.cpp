/*
 * Turns a requested slider position into an allowed value and reports it through the three change
 * callbacks in order.
 */
#include "engine/widgets/buttons.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::slideTo(double next) const {
  next = std::clamp(next, min, max);
  if (divisions && *divisions > 0 && max > min) {
    const double step = (max - min) / *divisions;
    // Rounds to the nearest stop, counted from min: for 0 to 10 with 4 divisions the step is 2.5,
    // and 6 becomes 5.
    next = min + std::round((next - min) / step) * step;
  }
  invoke(onChangeStart, value);
  invoke(onChanged, next);
  invoke(onChangeEnd, next);
}

}  // namespace engine
