/*
 * Answers newline-terminated JSON requests on a local socket, one reply line for each, all driven
 * by Qt socket notifiers on the event loop. Construction checks the runtime folder, binds the
 * socket and starts listening. From then on accept() adds connections, read() gathers their bytes,
 * and next() cuts out one line and passes it to answerDriverRequest with a reply callback. The
 * callback may run later, so a connection stays in the list while an answer still refers to it.
 */
#include "host/test_driver/test_driver.h"

#include <QSocketNotifier>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <list>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "host/main_window.h"
#include "host/test_driver/driver_commands.h"

namespace host {

namespace {

// The folder must be the user's own and closed to everyone else, or another user could reach
// the socket (or put one of theirs in its place).
std::string privateRuntimeFolder() {
  const char* dir = std::getenv("XDG_RUNTIME_DIR");
  if (!dir || !*dir) throw std::runtime_error("the test driver needs XDG_RUNTIME_DIR");
  struct stat info {};
  // lstat looks at the entry itself, so a symbolic link is refused even when it leads to a proper
  // folder. The mask 077 picks the group and other bits: mode 0750 leaves 050 and is refused, 0700
  // leaves 0.
  if (::lstat(dir, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 077) != 0)
    throw std::runtime_error(std::string("the test driver needs XDG_RUNTIME_DIR to be a folder of this user's with mode 0700: ") + dir);
  return dir;
}

}  // namespace

std::optional<TestDriverRequest> TestDriverRequest::fromArguments(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--test-driver") == 0) return TestDriverRequest{};
  return std::nullopt;
}

struct TestDriver::Impl {
  // One harness connection: requests are answered in turn, each after the one before.
  struct Connection {
    int fd = -1;
    std::unique_ptr<QSocketNotifier> readable;
    // Bytes received but not yet taken as a request: part of a line, or several lines at once.
    std::string pending;
    bool answering = false;
  };

  MainWindow& window;
  std::string path;
  int listener = -1;
  std::unique_ptr<QSocketNotifier> incoming;
  // A list, because the callbacks hold iterators that must stay valid while other connections come
  // and go.
  std::list<Connection> connections;

  explicit Impl(MainWindow& w) : window(w) {}

  ~Impl() {
    for (auto& c : connections) ::close(c.fd);
    if (listener >= 0) {
      ::close(listener);
      ::unlink(path.c_str());
    }
  }

  void listen() {
    path = privateRuntimeFolder() + "/" + kTestDriverSocketName;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The >= keeps a byte for the terminating NUL that the copy below includes.
    if (path.size() >= sizeof address.sun_path) throw std::runtime_error("the runtime folder's path is too long for a socket");
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ::unlink(path.c_str());
    listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // Made with mode 0600 from the start: no moment when others could connect.
    const mode_t before = ::umask(0177);
    const int bound = listener < 0 ? -1 : ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::umask(before);
    if (bound != 0 || ::listen(listener, 4) != 0)
      throw std::runtime_error("the test driver cannot listen on " + path + ": " + std::strerror(errno));
    incoming = std::make_unique<QSocketNotifier>(listener, QSocketNotifier::Read);
    QObject::connect(incoming.get(), &QSocketNotifier::activated, [this] { accept(); });
  }

  void accept() {
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    auto& c = connections.emplace_back();
    c.fd = fd;
    c.readable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    auto it = std::prev(connections.end());
    QObject::connect(c.readable.get(), &QSocketNotifier::activated, [this, it] { read(it); });
  }

  void read(std::list<Connection>::iterator it) {
    char buffer[4096];
    const ssize_t n = ::read(it->fd, buffer, sizeof buffer);
    if (n <= 0) {
      // Qt must stop watching the descriptor before it is closed, since its number can be reused
      // at once.
      it->readable->setEnabled(false);
      ::close(it->fd);
      it->fd = -1;
      // While an answer is under way its callback still holds this iterator; it then sees fd -1
      // and erases the entry itself.
      if (!it->answering) connections.erase(it);
      return;
    }
    it->pending.append(buffer, static_cast<size_t>(n));
    next(it);
  }

  // Answers the next whole line unless an answer is still under way.
  void next(std::list<Connection>::iterator it) {
    if (it->answering) return;
    const auto end = it->pending.find('\n');
    if (end == std::string::npos) return;
    const std::string line = it->pending.substr(0, end);
    it->pending.erase(0, end + 1);
    it->answering = true;
    // With exceptions turned off, bad JSON comes back as a discarded value, which is answered with
    // an error below.
    nlohmann::json request = nlohmann::json::parse(line, nullptr, false);
    auto reply = [this, it](nlohmann::json answer) {
      it->answering = false;
      if (it->fd < 0) return void(connections.erase(it));
      // Invalid UTF-8 is replaced instead of throwing, and line breaks inside strings are escaped,
      // so the added newline is the only one in the reply.
      const std::string text = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
      for (size_t done = 0; done < text.size();) {
        const ssize_t w = ::send(it->fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (w <= 0) break;
        done += static_cast<size_t>(w);
      }
      // Lines that came in during the answer are already in pending, and no new socket event would
      // announce them.
      next(it);
    };
    if (request.is_discarded() || !request.is_object()) return reply({{"ok", false}, {"error", "not a JSON object"}});
    answerDriverRequest(window, request, std::move(reply));
  }
};

// Impl is complete before listen() runs, so if that throws, its destructor still closes the
// listener.
TestDriver::TestDriver(MainWindow& window) : impl_(std::make_unique<Impl>(window)) { impl_->listen(); }

TestDriver::~TestDriver() = default;

const std::string& TestDriver::socketPath() const { return impl_->path; }

}  // namespace host
