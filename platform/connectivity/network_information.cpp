#include "platform/connectivity/network_information.h"

#include <QNetworkInformation>

#include "platform/connectivity/connectivity.h"

namespace platform {

namespace {

std::optional<bool> onlineFrom(QNetworkInformation::Reachability reachability) {
  switch (reachability) {
    case QNetworkInformation::Reachability::Online: return true;
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site: return false;
    case QNetworkInformation::Reachability::Unknown: break;
  }
  return std::nullopt;
}

}  // namespace

bool watchNetworkInformation() {
  if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) return false;
  QNetworkInformation* information = QNetworkInformation::instance();
  if (!information) return false;
  Connectivity::instance().setPlatformReachability(onlineFrom(information->reachability()));
  QObject::connect(information, &QNetworkInformation::reachabilityChanged, information,
                   [](QNetworkInformation::Reachability reachability) {
                     Connectivity::instance().setPlatformReachability(onlineFrom(reachability));
                   });
  return true;
}

}  // namespace platform
