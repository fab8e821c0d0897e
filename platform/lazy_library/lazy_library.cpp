#include "platform/lazy_library/lazy_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace platform::lazy_library {

void* resolve(const char* soname, const char* name) {
  // Once loaded, the library is found again by its name; it stays until the program ends.
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "Brightfen: cannot load %s: %s\n", soname, dlerror());
    std::abort();
  }
  void* symbol = dlsym(library, name);
  if (!symbol) {
    std::fprintf(stderr, "Brightfen: %s has no %s\n", soname, name);
    std::abort();
  }
  return symbol;
}

}  // namespace platform::lazy_library
