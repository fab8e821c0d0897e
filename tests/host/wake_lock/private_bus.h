/*
 * Runs a dbus-daemon in a temporary directory and hands its address to the test as text. The
 * constructor writes the configuration, forks, and blocks until the child reports an address,
 * hangs up or runs out of time; the destructor ends the child and clears the directory. When the
 * daemon does not start, address() stays empty, so check it before connecting.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace host::testing {

// A D-Bus daemon of the test's own, so that nothing reaches (or needs) a desktop session.
class PrivateBus {
 public:
  PrivateBus() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bf-bus-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    const auto config = dir_ / "bus.conf";
    std::ofstream(config) << "<busconfig><type>session</type><listen>unix:dir=" << dir_.string()
                          << "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
                             "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>";
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 3);
      const std::string configArg = "--config-file=" + config.string();
      ::execlp("dbus-daemon", "dbus-daemon", configArg.c_str(), "--nofork", "--print-address=3", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    // The daemon prints its address once it listens.
    pollfd ready{out[0], POLLIN, 0};
    // If the daemon cannot be executed, the child exits and its end of the pipe closes: poll wakes
    // early, read returns 0 and the address stays empty.
    if (::poll(&ready, 1, 20'000) > 0) {
      char buffer[512];
      const ssize_t n = ::read(out[0], buffer, sizeof buffer);
      if (n > 0) address_.assign(buffer, static_cast<std::size_t>(n));
      while (!address_.empty() && (address_.back() == '\n' || address_.back() == '\r')) address_.pop_back();
    }
    ::close(out[0]);
  }
  ~PrivateBus() {
    // The child is reaped before its directory is deleted, so it no longer uses the socket there.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  const std::string& address() const { return address_; }

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  std::string address_;
};

}  // namespace host::testing
