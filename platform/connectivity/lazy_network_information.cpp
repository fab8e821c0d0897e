#include <cstdio>
#include <exception>

#include "engine/qt/module_loader.h"
#include "platform/connectivity/network_information.h"
#include "platform/connectivity/network_information_module.h"

namespace platform {

bool watchNetworkInformation() {
  try {
    using Watch = bool (*)();
    return reinterpret_cast<Watch>(engine::moduleEntryPoint(network_information::kModule, network_information::kEntry))();
  } catch (const std::exception& e) {
    // The requests still tell whether the network is there.
    std::fprintf(stderr, "Brightfen: %s\n", e.what());
    return false;
  }
}

}  // namespace platform
