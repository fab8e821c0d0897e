/*
 * Runs a program to its end and measures it: the child is spawned with stdin and stdout on
 * /dev/null, then reaped with wait4, which hands back the exit status and the resource usage
 * together. A failed start, a lost child or any end other than exit status 0 throws, so a returned
 * figure comes from a successful run.
 */
#include "bench/support/process_timer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "bench/support/bench_clip.h"

extern char** environ;

namespace bench_support {

double timeProcess(const std::vector<std::string>& argv) { return runProcess(argv).seconds; }

ProcessRun runProcess(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  // posix_spawnp finds the end of the arguments by this null.
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // stderr is not redirected, so the child's error messages still show.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + argv[0]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error("lost " + argv[0]);
  const double seconds = since(start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(argv[0] + " failed");
  return {.seconds = seconds, .peakMb = static_cast<double>(usage.ru_maxrss) / 1024};  // ru_maxrss is in KiB
}

}  // namespace bench_support
