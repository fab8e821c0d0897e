#pragma once

#include <any>
#include <optional>

#include "engine/core/future.h"
#include "engine/nav/modal_routes.h"

namespace app {

// How a sheet can be left besides Escape, a drag and a tap outside: a sheet that may fill the
// window gets a close button a mouse user can see.
enum class SheetClosing { byDismissing, withCloseButton };

// Opens the app's bottom sheets: white, top corners rounded by 20.
class BottomSheetHelper {
 public:
  // With `isScrollControlled` the sheet may take the full height. Completes with what the
  // sheet is closed with (empty when dismissed or closed by its button).
  engine::Future<std::any> showCustomBottomSheet(engine::BuildContext& context, bool isScrollControlled, engine::RouteBuilder builder,
                                                 SheetClosing closing = SheetClosing::byDismissing);

  template <class T>
  engine::Future<std::optional<T>> showCustomBottomSheet(engine::BuildContext& context, bool isScrollControlled,
                                                         engine::RouteBuilder builder, SheetClosing closing = SheetClosing::byDismissing) {
    return engine::Navigator::of(context).push<T>(sheetRoute(isScrollControlled, std::move(builder), closing));
  }

 private:
  static engine::RouteRef sheetRoute(bool isScrollControlled, engine::RouteBuilder builder, SheetClosing closing);
};

}  // namespace app
