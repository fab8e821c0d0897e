#pragma once

// The desktop's network information works through Qt Network, which brings the Kerberos and proxy
// libraries with it: it lives in a module of its own, loaded when the program starts watching.
namespace platform::network_information {

inline constexpr const char* kModule = "libBrightfenNetworkInformation.so";
inline constexpr const char* kEntry = "brightfen_watch_network_information";

}  // namespace platform::network_information

extern "C" {
bool brightfen_watch_network_information();
}
