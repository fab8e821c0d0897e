#pragma once

// The one door between the engine and the application library (libApp.so). Qt-free: the app
// includes it. Both sides are built from the same engine sources; the host exports its copies
// so that the library binds to them (one current loop, one registry).

#include <cstdint>

#include "engine/views/view.h"

namespace engine {
class EventLoop;
class BinaryMessenger;
class PlatformViewRegistry;
}  // namespace engine

extern "C" {

// What the engine hands the application's entry point. The loop is already current on the UI
// thread when the entry point runs.
struct BrightfenEngineHandle {
  std::uint32_t abiVersion;
  engine::EventLoop* loop;
  engine::BinaryMessenger* messenger;  // the app's end of the channels to the host
  engine::PlatformViewRegistry* platformViews;
  void* engineContext;
  // Shows `root` as the window's content (below the window's MediaQuery).
  void (*setRootView)(void* engineContext, const engine::ViewRef* root);
};

// Returns 0 when the app started; anything else is a start failure the host reports.
int brightfen_app_main(BrightfenEngineHandle* handle);
}

namespace engine {
inline constexpr std::uint32_t kAppAbiVersion = 1;
inline constexpr const char* kAppEntryPointName = "brightfen_app_main";
inline constexpr const char* kAppLibraryName = "libApp.so";
}  // namespace engine
