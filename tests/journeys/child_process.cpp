/*
 * Starts a program in a process group of its own, and later collects its exit status or ends the
 * group. waitForExit() is the one place that reaps the child, and it keeps the result in status_;
 * running() and stop() rely on it. start() overwrites pid_, so an earlier child has to be stopped
 * first.
 */
#include "tests/journeys/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace journeys {

void ChildProcess::start(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment,
                         const std::filesystem::path& log, std::optional<int> passFd) {
  std::map<std::string, std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    // Split at the first equals sign, so a value may contain more of them: A=b=c becomes A with
    // b=c.
    if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const auto& [name, value] : environment) {
    if (value.empty())
      env.erase(name);
    else
      env[name] = value;
  }
  // Built before the fork, so the child only has system calls left to make. argv and envp point
  // into `arguments` and envText, which must stay unchanged until execve. execve does not search
  // PATH, so the first argument has to be a path.
  std::vector<std::string> envText;
  for (const auto& [name, value] : env) envText.push_back(name + "=" + value);
  std::vector<char*> argv, envp;
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) throw std::runtime_error("cannot write " + log.string());
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, STDIN_FILENO);
    // Clears the close-on-exec flag, which would otherwise close the descriptor at execve.
    if (passFd) ::fcntl(*passFd, F_SETFD, 0);
    // Its own process group, so that what it starts in turn goes with it.
    ::setpgid(0, 0);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(out);
  if (pid_ < 0) throw std::runtime_error("cannot start " + arguments.front());
  status_.reset();
}

std::optional<int> ChildProcess::waitForExit(int limitMs) {
  // A reaped process cannot be waited for again, so its kept status is returned.
  if (pid_ < 0 || status_) return status_;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // Death by a signal is reported the way shells do: SIGTERM, 15, gives 143.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return status_;
    }
    // Tested after waitpid, so a limit of 0 still takes one look without sleeping.
    if (std::chrono::steady_clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool ChildProcess::running() { return pid_ > 0 && !waitForExit(0); }

void ChildProcess::stop() {
  if (pid_ <= 0) return;
  if (!waitForExit(0)) {
    ::kill(-pid_, SIGTERM);
    if (!waitForExit(5000)) {
      ::kill(-pid_, SIGKILL);
      waitForExit(5000);
    }
  }
  // status_ is kept, so waitForExit() can still tell how the stopped program ended.
  pid_ = -1;
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace journeys
