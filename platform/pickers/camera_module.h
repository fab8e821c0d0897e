#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/future.h"

// The camera works through Qt Multimedia, which brings the sound server's and the codecs'
// libraries with it: it lives in a module of its own, loaded with the first camera pick.
namespace platform::camera {

inline constexpr const char* kModule = "libBrightfenCamera.so";
inline constexpr const char* kEntry = "brightfen_camera";

struct Entry {
  bool (*hasCamera)();
  engine::Future<std::optional<std::filesystem::path>> (*takePicture)();
};

}  // namespace platform::camera

extern "C" {
const platform::camera::Entry* brightfen_camera();
}
