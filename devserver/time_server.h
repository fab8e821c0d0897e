#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace devserver {

// Answers SNTP requests over UDP with the machine's clock, shifted by `skew` (a back-end whose
// time differs from the student's device). Runs on its own thread between start and stop.
class TimeServer {
 public:
  ~TimeServer();
  // Binds host:port (0: any free port) and starts answering; false when the port is taken.
  bool start(const std::string& host, int port);
  void stop();

  int port() const { return port_; }
  // Requests answered so far.
  int answered() const { return answered_.load(); }
  void setSkew(std::chrono::milliseconds skew) { skewMs_.store(skew.count()); }

 private:
  void serve();

  int socket_ = -1;
  int port_ = -1;
  std::atomic<bool> running_{false};
  std::atomic<int> answered_{0};
  std::atomic<long long> skewMs_{0};
  std::thread thread_;
};

}  // namespace devserver
