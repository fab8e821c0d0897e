#pragma once

#include <any>
#include <optional>

#include "engine/core/future.h"
#include "engine/nav/modal_routes.h"

namespace app {

// Opens the app's bottom sheets: white, top corners rounded by 20.
class BottomSheetHelper {
 public:
  // With `isScrollControlled` the sheet may take the full height. Completes with what the
  // sheet is closed with (empty when dismissed).
  engine::Future<std::any> showCustomBottomSheet(engine::BuildContext& context, bool isScrollControlled, engine::RouteBuilder builder);

  template <class T>
  engine::Future<std::optional<T>> showCustomBottomSheet(engine::BuildContext& context, bool isScrollControlled,
                                                         engine::RouteBuilder builder) {
    return engine::Navigator::of(context).push<T>(sheetRoute(isScrollControlled, std::move(builder)));
  }

 private:
  static engine::RouteRef sheetRoute(bool isScrollControlled, engine::RouteBuilder builder);
};

}  // namespace app
