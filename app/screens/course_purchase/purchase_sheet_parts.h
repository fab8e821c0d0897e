#pragma once

#include <string>

#include "engine/views/view.h"

// The pieces the purchase sheets and forms share: a heading, the padded scrolling column of
// their rows, a struck price.
namespace app {

engine::ViewRef sheetHeading(std::string text);
engine::ViewRef paddedColumn(engine::Views children);
engine::ViewRef struckText(std::string text);

}  // namespace app
