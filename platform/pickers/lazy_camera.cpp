/*
 * Forwards the camera calls to a separately loaded module, whose table of functions is fetched on
 * the first call and kept for later ones.
 */
#include <mutex>

#include "engine/qt/module_loader.h"
#include "platform/pickers/camera_capture.h"
#include "platform/pickers/camera_module.h"

namespace platform {

namespace {

// Throws when the module cannot be loaded.
const camera::Entry& module() {
  static std::once_flag once;
  static const camera::Entry* entry = nullptr;
  // An exception leaves the flag unset, so a failed load is tried again on the next call; threads
  // that arrive during a load wait for it.
  std::call_once(once, [] {
    using Lookup = const camera::Entry* (*)();
    entry = reinterpret_cast<Lookup>(engine::moduleEntryPoint(camera::kModule, camera::kEntry))();
  });
  return *entry;
}

}  // namespace

bool hasCamera() { return module().hasCamera(); }

engine::Future<std::optional<std::filesystem::path>> takePicture() { return module().takePicture(); }

}  // namespace platform
