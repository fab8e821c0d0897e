#pragma once

#include <memory>
#include <string>

#include "engine/nav/route.h"
#include "engine/views/build_context.h"
#include "engine/views/change_notifier.h"

namespace app::UIHelper {

// showLoaderDialog with `detail` under "Please wait..." as it changes (how far an upload has
// come); nothing under it while `detail` is empty.
engine::RouteRef showLoaderDialog(engine::BuildContext& context, std::shared_ptr<engine::ValueNotifier<std::string>> detail);

}  // namespace app::UIHelper
