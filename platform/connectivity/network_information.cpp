/*
 * Feeds Qt's reachability into Connectivity: the present state once, then each change as Qt
 * signals it.
 */
#include <QNetworkInformation>

#include "platform/connectivity/connectivity.h"
#include "platform/connectivity/network_information_module.h"

namespace {

std::optional<bool> onlineFrom(QNetworkInformation::Reachability reachability) {
  switch (reachability) {
    case QNetworkInformation::Reachability::Online: return true;
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
    // A local or site network does not reach the internet, so it counts as offline.
    case QNetworkInformation::Reachability::Site: return false;
    case QNetworkInformation::Reachability::Unknown: break;
  }
  // With no value, Connectivity falls back on the outcome of requests.
  return std::nullopt;
}

}  // namespace

// platform::watchNetworkInformation (network_information.h), in the module.
extern "C" bool brightfen_watch_network_information() {
  if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) return false;
  QNetworkInformation* information = QNetworkInformation::instance();
  if (!information) return false;
  // The signal reports changes only, so the present state has to be passed on by hand.
  platform::Connectivity::instance().setPlatformReachability(onlineFrom(information->reachability()));
  QObject::connect(information, &QNetworkInformation::reachabilityChanged, information,
                   [](QNetworkInformation::Reachability reachability) {
                     platform::Connectivity::instance().setPlatformReachability(onlineFrom(reachability));
                   });
  return true;
}
