#include "platform/zip/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/core/worker_pool.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// The entry's path below the target, or nothing when it would leave it.
std::optional<fs::path> confined(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return std::nullopt;
  fs::path relative;
  for (const auto& part : fs::path(name)) {
    if (part == "..") return std::nullopt;
    if (part.empty() || part == ".") continue;
    relative /= part;
  }
  if (relative.empty()) return std::nullopt;
  return relative;
}

// Whether a link at `link` (below the target) pointing at `pointee` stays below the target,
// judged on the names alone (the links made before are below it too, by the same rule).
bool linkStaysInside(const fs::path& link, const std::string& pointee) {
  if (pointee.empty() || pointee.front() == '/') return false;
  int depth = 0;
  for (const auto& part : link.parent_path()) {
    if (!part.empty() && part != ".") ++depth;
  }
  for (const auto& part : fs::path(pointee)) {
    if (part == "..") {
      if (--depth < 0) return false;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
  }
  return true;
}

bool isLink(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

class Extractor {
 public:
  Extractor(zip_t* archive, fs::path target, ZipLimits limits) : archive_(archive), target_(std::move(target)), limits_(limits) {}

  ZipExtraction run() {
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits_.maxEntries)
      throw ZipError("the archive holds more than " + std::to_string(limits_.maxEntries) + " entries");
    checkDeclaredSize(static_cast<zip_uint64_t>(count));
    fs::create_directories(target_);
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) one(i);
    return std::move(result_);
  }

 private:
  // Refused before a byte is written when the archive admits to being too big.
  void checkDeclaredSize(zip_uint64_t count) {
    std::uint64_t declared = 0;
    for (zip_uint64_t i = 0; i < count; ++i) {
      zip_stat_t info;
      if (zip_stat_index(archive_, i, 0, &info) == 0 && (info.valid & ZIP_STAT_SIZE)) declared += info.size;
    }
    if (declared > limits_.maxTotalBytes) tooBig();
  }

  [[noreturn]] void tooBig() const {
    throw ZipError("the archive unpacks to more than " + std::to_string(limits_.maxTotalBytes) + " bytes");
  }

  void refuse(std::string name, std::string reason) { result_.refused.push_back({std::move(name), std::move(reason)}); }

  void one(zip_uint64_t index) {
    const char* rawName = zip_get_name(archive_, index, ZIP_FL_ENC_RAW);
    const std::string name = rawName ? rawName : "";
    const auto relative = confined(name);
    if (!relative) {
      refuse(name, "its name leads outside the folder");
      return;
    }
    const fs::path destination = target_ / *relative;
    std::error_code error;
    if (name.back() == '/') {
      fs::create_directories(destination, error);
      if (error) return refuse(name, error.message());
      result_.extracted.push_back(name);
      return;
    }
    fs::create_directories(destination.parent_path(), error);
    if (error) return refuse(name, error.message());
    if (isLink(archive_, index)) return link(index, name, *relative, destination);
    file(index, name, destination);
  }

  void link(zip_uint64_t index, const std::string& name, const fs::path& relative, const fs::path& destination) {
    const std::string pointee = read(index, 4096);
    if (!linkStaysInside(relative, pointee)) return refuse(name, "it links outside the folder");
    if (::symlink(pointee.c_str(), destination.c_str()) != 0) return refuse(name, std::strerror(errno));
    result_.extracted.push_back(name);
  }

  void file(zip_uint64_t index, const std::string& name, const fs::path& destination) {
    std::unique_ptr<zip_file_t, FileCloser> entry(zip_fopen_index(archive_, index, 0));
    if (!entry) return refuse(name, zip_strerror(archive_));
    // Never through a link at the last step: a link of the archive cannot be written through.
    const int fd = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return refuse(name, std::strerror(errno));
    char buffer[1 << 16];
    for (;;) {
      const zip_int64_t n = zip_fread(entry.get(), buffer, sizeof buffer);
      if (n == 0) break;
      if (n < 0) {
        ::close(fd);
        return refuse(name, zip_file_strerror(entry.get()));
      }
      written_ += static_cast<std::uint64_t>(n);
      if (written_ > limits_.maxTotalBytes) {
        ::close(fd);
        tooBig();
      }
      if (::write(fd, buffer, static_cast<std::size_t>(n)) != n) {
        const int errorNumber = errno;
        ::close(fd);
        throw ZipError("cannot write " + destination.string() + ": " + std::strerror(errorNumber));
      }
    }
    ::close(fd);
    result_.extracted.push_back(name);
  }

  std::string read(zip_uint64_t index, std::size_t limit) {
    std::unique_ptr<zip_file_t, FileCloser> entry(zip_fopen_index(archive_, index, 0));
    if (!entry) return {};
    std::string bytes(limit, '\0');
    const zip_int64_t n = zip_fread(entry.get(), bytes.data(), limit);
    bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return bytes;
  }

  zip_t* archive_;
  fs::path target_;
  ZipLimits limits_;
  std::uint64_t written_ = 0;
  ZipExtraction result_;
};

}  // namespace

ZipExtraction extractZip(const fs::path& archive, const fs::path& target, ZipLimits limits) {
  int error = 0;
  std::unique_ptr<zip_t, ArchiveCloser> zip(zip_open(archive.c_str(), ZIP_RDONLY, &error));
  if (!zip) {
    zip_error_t reason;
    zip_error_init_with_code(&reason, error);
    const std::string text = zip_error_strerror(&reason);
    zip_error_fini(&reason);
    throw ZipError("cannot open the archive " + archive.string() + ": " + text);
  }
  return Extractor(zip.get(), target, limits).run();
}

engine::Future<ZipExtraction> extractZipInBackground(fs::path archive, fs::path target, ZipLimits limits) {
  return engine::runOnWorker([archive = std::move(archive), target = std::move(target), limits] { return extractZip(archive, target, limits); });
}

}  // namespace platform
