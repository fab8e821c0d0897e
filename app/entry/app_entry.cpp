// The application library's one entry point, called by the engine once its loop runs on the UI
// thread: it hands the engine's services to the app and runs the edition's start.

#include <dlfcn.h>

#include <cstdio>
#include <exception>
#include <filesystem>

#include "app/flavors/main/main_brightfen.h"
#include "app/helpers/downloads/download_helper.h"
#include "app/helpers/screen_metrics.h"
#include "app/native_player_bridge/ks_player_controls.h"
#include "engine/core/event_loop.h"
#include "engine/media/media_client.h"
#include "engine/qt/app_entry_point.h"
#include "platform/paths/app_paths.h"

namespace {

// The bundle is the folder that holds this library (with editions/ and assets/ beside it).
std::filesystem::path bundleDirectory() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&brightfen_app_main), &info) && info.dli_fname)
    return std::filesystem::absolute(info.dli_fname).parent_path();
  return std::filesystem::current_path();
}

// Downloads land in the program's data folder; without one the download buttons say so.
void giveDownloadsAFolder() {
  try {
    const std::filesystem::path folder = platform::paths::dataDir() / "downloads";
    std::filesystem::create_directories(folder);
    app::useLocalDirectory(folder);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Brightfen: no folder for downloads: %s\n", e.what());
  }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int brightfen_app_main(BrightfenEngineHandle* handle) {
  if (!handle || handle->abiVersion != engine::kAppAbiVersion || !handle->setRootView) return 2;
  // The library must share the host's engine: the loop the engine made is this thread's.
  if (engine::EventLoop::currentOrNull() != handle->loop) return 3;
  app::KsPlayerControls::useMessenger(handle->messenger);
  app::UIHelper::useSystemMessenger(handle->messenger);
  engine::media::useMediaMessenger(handle->messenger);
  giveDownloadsAFolder();
  try {
    app::flavors::main_brightfen(bundleDirectory(), [handle](engine::ViewRef root) {
      handle->setRootView(handle->engineContext, &root);
    });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Brightfen cannot start: %s\n", e.what());
    return 4;
  }
  return 0;
}
