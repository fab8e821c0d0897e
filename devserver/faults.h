#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace devserver {

enum class FaultKind {
  Envelope,       // the usual {status, message} envelope under the fault's status (500, 429, 403, 201...)
  NonJsonBody,    // an HTML page
  JsonListBody,   // a JSON list instead of an object
  NoMessageBody,  // an envelope without `message`
  EmptyList,      // a whole envelope ({status, message, msg}) with an empty `data` list
  Slow,           // answers only after the client has given up
  Dropped,        // closes the connection without a byte of reply
  Truncated,      // promises a body and closes half-way through it
  GivenBody,      // the fault's `body` as a JSON reply under its status
};

struct Fault {
  FaultKind kind = FaultKind::Envelope;
  int status = 500;
  std::string message = "Something went wrong on the server";
  std::string body{};  // GivenBody only
};

// Thread-safe: tests switch faults while server threads read them.
class FaultTable {
 public:
  void set(const std::string& path, Fault fault);
  void clear(const std::string& path);
  void clearAll();
  std::optional<Fault> find(const std::string& path) const;

  // A slow reply waits here until its fault is cleared, the server stops or `limit` passes.
  void waitWhileSlow(const std::string& path, std::chrono::milliseconds limit);
  void releaseAll();

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Fault> faults_;
  bool released_ = false;
};

}  // namespace devserver
