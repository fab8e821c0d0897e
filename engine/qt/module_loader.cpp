/*
 * Finds a symbol's address, first in what the process already exposes, then by opening the
 * module's file.
 */
#include "engine/qt/module_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

std::filesystem::path programDir() {
  std::error_code error;
  auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace

void* moduleEntryPoint(const char* module, const char* symbol) {
  if (void* linked = dlsym(RTLD_DEFAULT, symbol)) return linked;
  std::string failure = "not found";
  // The program's folder is tried first; its path is empty when the link cannot be read, and
  // skipping it avoids a path relative to the working directory.
  for (const auto& dir : {programDir(), std::filesystem::path(BF_QT_MODULE_DIR)}) {
    const auto path = dir / module;
    if (dir.empty() || !std::filesystem::exists(path)) continue;
    if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      // The handle is not closed, so the returned address stays valid.
      if (void* entry = dlsym(handle, symbol)) return entry;
      failure = std::string("no entry point ") + symbol;
    } else {
      failure = dlerror();
    }
  }
  throw std::runtime_error(std::string("cannot load the module ") + module + ": " + failure);
}

}  // namespace engine
