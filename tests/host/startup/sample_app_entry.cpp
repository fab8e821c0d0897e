// A stand-in application library for the host tests: one screen with text, a text field, a
// list and a native view, enough to prove the path from the library to the window.

#include "engine/core/event_loop.h"
#include "engine/nav/application.h"
#include "engine/qt/app_entry_point.h"
#include "engine/widgets/widgets.h"

namespace {

using namespace engine;

ViewRef startScreen() {
  return Scaffold({
      .appBar = AppBar({.title = Text("Brightfen")}),
      .body = Column({
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .children =
              {
                  Container({.height = 56,
                             .margin = EdgeInsets::all(12),
                             .decoration = BoxDecoration{.color = Color(0xFF3F51B5), .borderRadius = BorderRadius::circular(8)},
                             .alignment = Alignments::center,
                             .child = Text("Welcome", {.style = TextStyle{.color = Colors::white, .fontSize = 18}})}),
                  Padding({.padding = EdgeInsets::symmetric(12, 0),
                           .child = TextField({.decoration = {.hintText = "Mobile number"}})}),
                  Expanded({.child = ListView::builder(50, [](BuildContext&, int i) -> ViewRef {
                              return ListTile({.leading = Icon(Icons::home), .title = Text("Course " + std::to_string(i + 1))});
                            })}),
                  SizedBox({.height = 140, .child = PlatformView("KSPLayerView")}),
              },
      }),
  });
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int brightfen_app_main(BrightfenEngineHandle* handle) {
  if (!handle || handle->abiVersion != kAppAbiVersion || !handle->setRootView) return 2;
  // The library must share the host's engine: the loop the engine made is this thread's.
  if (EventLoop::currentOrNull() != handle->loop) return 3;
  const ViewRef root = Application({.title = "Brightfen", .home = startScreen()});
  handle->setRootView(handle->engineContext, &root);
  return 0;
}
