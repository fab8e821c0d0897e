#pragma once

#include <cstddef>
#include <string>

namespace host {

// What the program prints (standard output and error, the app's log lines among them), kept in
// memory for the test driver while it still reaches the terminal as before.
class OutputCapture {
 public:
  // Starts capturing; call once, early.
  static void start();
  // What was printed from byte `from` on, and where the next read starts.
  struct Read {
    std::string text;
    std::size_t next = 0;
  };
  static Read since(std::size_t from);
};

}  // namespace host
