/*
 * Labels a key by the low 16 bits of its address, so distinct keys may print alike.
 */
#include "engine/views/global_key.h"

#include <cstdio>

namespace engine {

std::string GlobalKeyImpl::describe() const {
  char text[32];
  std::snprintf(text, sizeof text, "[GlobalKey#%04x]", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(this) & 0xffff));
  return text;
}

}  // namespace engine
