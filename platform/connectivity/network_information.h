#pragma once

namespace platform {

// Feeds the desktop's network information (Qt's, over NetworkManager where it runs) into
// Connectivity. False when the desktop offers none; the requests then tell.
bool watchNetworkInformation();

}  // namespace platform
