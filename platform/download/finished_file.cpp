/*
 * Decides whether a downloaded partial file may take its target name. moveIntoPlace checks the
 * sizes, then the checksum through sha256OfFile, and renames the file only when they agree. On a
 * failure it removes the partial file and returns the text for the task; an empty optional means
 * success.
 */
#include "platform/download/finished_file.h"

#include <fcntl.h>
#include <nettle/sha2.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "platform/download/downloader.h"
#include "platform/download/transfer.h"

namespace platform {

std::string sha256OfFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot read " + file.string() + ": " + std::strerror(errno));
  sha256_ctx context;
  sha256_init(&context);
  // Reads 65536 bytes at a time, so memory use does not grow with the file. Static storage keeps
  // the block off the stack, and each thread has its own, so parallel hashes do not mix.
  static thread_local char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the read before any byte came; reading again loses nothing.
      if (errno == EINTR) continue;
      // Saved first, as close may overwrite errno.
      const int error = errno;
      ::close(fd);
      throw std::runtime_error("cannot read " + file.string() + ": " + std::strerror(error));
    }
    sha256_update(&context, static_cast<std::size_t>(n), reinterpret_cast<const std::uint8_t*>(buffer));
  }
  ::close(fd);
  std::uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, sizeof digest, digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t byte : digest) {
    // High half first, always two digits: byte 0x0A gives "0a", so the result has 64 characters.
    hex += kHex[byte >> 4];
    hex += kHex[byte & 0xF];
  }
  return hex;
}

namespace {

std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The cheap size tests come before hashing the whole file: with a total of 1000, a part of 999
// bytes fails unread. A value that was not given is not tested, and a file that cannot be read
// does not pass.
bool passes(const StoredTask& task, const std::filesystem::path& partial, std::optional<std::int64_t> total) {
  std::error_code error;
  const auto size = static_cast<std::int64_t>(std::filesystem::file_size(partial, error));
  if (error) return false;
  if (total && size != *total) return false;
  if (task.expectedSize && size != *task.expectedSize) return false;
  if (task.sha256) {
    try {
      if (sha256OfFile(partial) != lowered(*task.sha256)) return false;
    } catch (const std::exception&) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<std::string> moveIntoPlace(const StoredTask& task, std::optional<std::int64_t> total) {
  const auto partial = partialPathOf(task.task);
  std::error_code ignored;
  if (!passes(task, partial, total)) {
    std::filesystem::remove(partial, ignored);
    return download_text::damaged(task.task.filename);
  }
  // Same folder, so the rename is atomic: the target name holds the old file or the whole new one.
  if (::rename(partial.c_str(), task.task.target().c_str()) != 0) {
    // Copied before the removal, which may change errno.
    const std::string reason = std::strerror(errno);
    std::filesystem::remove(partial, ignored);
    return download_text::cannotWrite(task.task.filename, task.task.savedDir, reason);
  }
  return std::nullopt;
}

}  // namespace platform
