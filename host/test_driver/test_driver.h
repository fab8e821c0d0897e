#pragma once

#include <memory>
#include <optional>
#include <string>

namespace host {

class MainWindow;

// `--test-driver`: the program answers a test harness on the local socket "brightfen-test-driver"
// in the private runtime folder ($XDG_RUNTIME_DIR, which must be the user's own, mode 0700); the
// socket is the user's alone (mode 0600). One JSON request per line, one JSON reply per line.
// The driver finds what is on screen and says where it is drawn; it never acts for the student
// (the harness's input comes through the display server). Without the option nothing listens.
struct TestDriverRequest {
  static std::optional<TestDriverRequest> fromArguments(int argc, char** argv);
};

inline constexpr const char* kTestDriverSocketName = "brightfen-test-driver";

class TestDriver {
 public:
  // Throws std::runtime_error when the runtime folder is missing or open to others, or the
  // socket cannot be made.
  explicit TestDriver(MainWindow& window);
  ~TestDriver();
  TestDriver(const TestDriver&) = delete;
  TestDriver& operator=(const TestDriver&) = delete;

  const std::string& socketPath() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace host
