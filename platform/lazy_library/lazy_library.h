#pragma once

namespace platform::lazy_library {

// The function `name` of the library `soname`, which the first such call loads (from any
// thread). A library loaded this way is one that start-up does not use and that brings many
// others with it; its callers reach it through functions of its own names and signatures, each
// looking up the real one once. The library is part of the installed program: a missing library
// or function is a broken installation, and ends the program.
void* resolve(const char* soname, const char* name);

}  // namespace platform::lazy_library
