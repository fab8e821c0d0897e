/*
 * Appends masked log lines to one buffer shared by the whole process.
 */
#include "app/helpers/client_side_logger.h"

#include "app/config/flavor_config.h"
#include "app/helpers/logging.h"

namespace app {

ClientSideLogger& ClientSideLogger::instance() {
  static ClientSideLogger logger;
  return logger;
}

void ClientSideLogger::log(const std::string& line) {
  // Existence is asked first, so a line logged before the configuration is there is dropped
  // without touching the instance.
  if (!FlavorConfig::exists() || !FlavorConfig::instance().isClientSideLoggingEnabled) return;
  buffer_ += maskSecrets(line);
  buffer_ += '\n';
}

}  // namespace app
