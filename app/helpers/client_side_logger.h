#pragma once

#include <string>

namespace app {

// Collects client-side log lines (web pages' console messages and a few error texts) while the
// edition turns client-side logging on; otherwise it keeps nothing.
class ClientSideLogger {
 public:
  static ClientSideLogger& instance();

  void log(const std::string& line);
  const std::string& buffer() const { return buffer_; }

 private:
  ClientSideLogger() = default;
  std::string buffer_;
};

}  // namespace app
