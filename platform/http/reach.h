#pragma once

#include <exception>

namespace platform {

// Tells Connectivity what a transfer's outcome says about the network: any reply, whatever its
// status, means online; no server reached means offline; an address that could never work says
// nothing. UI thread only.
void noteReach(const std::exception_ptr& error);

}  // namespace platform
