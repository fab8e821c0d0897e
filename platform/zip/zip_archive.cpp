#include "platform/zip/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include "engine/core/worker_pool.h"
#include "platform/zip/lazy_zip.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

struct ArchiveCloser {
  void operator()(zip_t* archive) const { lazy_zip::zip_discard(archive); }
};
struct FileCloser {
  void operator()(zip_file_t* file) const { lazy_zip::zip_fclose(file); }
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
// judged on the names alone: a first sieve; where the link really leads is judged on disk.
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
  if (lazy_zip::zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

// A descriptor closed when it goes.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_;
};

// Whether `path` (resolved) is the folder `root` (resolved) or lies below it.
bool within(const fs::path& path, const fs::path& root) {
  const std::string text = path.string();
  const std::string base = root.string();
  if (text == base) return true;
  const std::string prefix = base.ends_with('/') ? base : base + "/";
  return text.starts_with(prefix);
}

class Extractor {
 public:
  Extractor(zip_t* archive, fs::path target, ZipLimits limits) : archive_(archive), target_(std::move(target)), limits_(limits) {}

  ZipExtraction run() {
    const zip_int64_t count = lazy_zip::zip_get_num_entries(archive_, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits_.maxEntries)
      throw ZipError("the archive holds more than " + std::to_string(limits_.maxEntries) + " entries");
    checkDeclaredSize(static_cast<zip_uint64_t>(count));
    fs::create_directories(target_);
    root_ = Fd(::open(target_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root_) throw ZipError("cannot open " + target_.string() + ": " + std::strerror(errno));
    resolvedRoot_ = fs::canonical(target_);
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) one(i);
    makeLinks();
    std::sort(extracted_.begin(), extracted_.end());
    for (auto& [index, name] : extracted_) result_.extracted.push_back(std::move(name));
    return std::move(result_);
  }

 private:
  struct PendingLink {
    zip_uint64_t index;
    std::string name;
    fs::path relative;
    std::string pointee;
  };

  // Refused before a byte is written when the archive admits to being too big.
  void checkDeclaredSize(zip_uint64_t count) {
    std::uint64_t declared = 0;
    for (zip_uint64_t i = 0; i < count; ++i) {
      zip_stat_t info;
      if (lazy_zip::zip_stat_index(archive_, i, 0, &info) == 0 && (info.valid & ZIP_STAT_SIZE)) declared += info.size;
    }
    if (declared > limits_.maxTotalBytes) tooBig();
  }

  [[noreturn]] void tooBig() const {
    throw ZipError("the archive unpacks to more than " + std::to_string(limits_.maxTotalBytes) + " bytes");
  }

  void refuse(std::string name, std::string reason) { result_.refused.push_back({std::move(name), std::move(reason)}); }
  void extracted(zip_uint64_t index, std::string name) { extracted_.emplace_back(index, std::move(name)); }

  // Opens (making what is missing) each folder of `folders` below the target in turn, never
  // through a link: a link the archive made, or one that was there before, ends the walk.
  // Nothing and the reason when the way is barred.
  std::variant<Fd, std::string> openFolders(const fs::path& folders) {
    Fd current(::dup(root_.get()));
    if (!current) return std::string(std::strerror(errno));
    for (const auto& part : folders) {
      if (part.empty() || part == ".") continue;
      if (::mkdirat(current.get(), part.c_str(), 0755) != 0 && errno != EEXIST) return std::string(std::strerror(errno));
      Fd next(::openat(current.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (!next) {
        if (errno == ELOOP || errno == ENOTDIR) return std::string("its way leads through a link or a file");
        return std::string(std::strerror(errno));
      }
      current = std::move(next);
    }
    return current;
  }

  void one(zip_uint64_t index) {
    const char* rawName = lazy_zip::zip_get_name(archive_, index, ZIP_FL_ENC_RAW);
    const std::string name = rawName ? rawName : "";
    const auto relative = confined(name);
    if (!relative) {
      refuse(name, "its name leads outside the folder");
      return;
    }
    if (name.back() == '/') {
      auto folder = openFolders(*relative);
      if (auto* reason = std::get_if<std::string>(&folder)) return refuse(name, *reason);
      return extracted(index, name);
    }
    if (isLink(archive_, index)) {
      std::string pointee = read(index, 4096);
      if (!linkStaysInside(*relative, pointee)) return refuse(name, "it links outside the folder");
      // Made once every file is in place: no file is ever written through one.
      links_.push_back({index, name, *relative, std::move(pointee)});
      return;
    }
    auto folder = openFolders(relative->parent_path());
    if (auto* reason = std::get_if<std::string>(&folder)) return refuse(name, *reason);
    file(index, name, std::get<Fd>(folder), relative->filename());
  }

  // Each link is made and then judged by where it leads on disk: it must end at something that
  // is inside the target. One that leads to nothing yet is tried again after the others, as it
  // may point at a link made later; what never resolves inside is removed and refused.
  void makeLinks() {
    std::vector<std::pair<PendingLink, std::string>> left;
    for (auto& link : links_) left.emplace_back(std::move(link), std::string());
    for (bool progress = true; progress && !left.empty();) {
      progress = false;
      std::vector<std::pair<PendingLink, std::string>> again;
      for (auto& [link, reason] : left) {
        auto verdict = makeLink(link);
        if (!verdict) {
          extracted(link.index, link.name);
          progress = true;
        } else if (verdict->second) {
          again.emplace_back(std::move(link), std::move(verdict->first));
        } else {
          refuse(link.name, std::move(verdict->first));
        }
      }
      left = std::move(again);
    }
    for (auto& [link, reason] : left) refuse(link.name, reason);
  }

  // Nothing when the link stands; else why not, and whether a later try might do.
  std::optional<std::pair<std::string, bool>> makeLink(const PendingLink& link) {
    auto folder = openFolders(link.relative.parent_path());
    if (auto* reason = std::get_if<std::string>(&folder)) return std::pair{*reason, false};
    const Fd& parent = std::get<Fd>(folder);
    const std::string leaf = link.relative.filename().string();
    if (::symlinkat(link.pointee.c_str(), parent.get(), leaf.c_str()) != 0) return std::pair{std::string(std::strerror(errno)), false};
    std::error_code error;
    const fs::path resolved = fs::canonical(target_ / link.relative, error);
    if (!error && within(resolved, resolvedRoot_)) return std::nullopt;
    ::unlinkat(parent.get(), leaf.c_str(), 0);
    if (error) return std::pair{std::string("it links to nothing inside the folder"), true};
    return std::pair{std::string("it links outside the folder"), false};
  }

  void file(zip_uint64_t index, const std::string& name, const Fd& folder, const fs::path& leafPath) {
    std::unique_ptr<zip_file_t, FileCloser> entry(lazy_zip::zip_fopen_index(archive_, index, 0));
    if (!entry) return refuse(name, lazy_zip::zip_strerror(archive_));
    zip_stat_t info;
    std::uint64_t packed = 0;
    if (lazy_zip::zip_stat_index(archive_, index, 0, &info) == 0 && (info.valid & ZIP_STAT_COMP_SIZE)) packed = info.comp_size;
    const std::string leaf = leafPath.string();
    // Never through a link at the last step: a link of the archive cannot be written through.
    Fd out(::openat(folder.get(), leaf.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!out) return refuse(name, std::strerror(errno));
    // Whatever stops the entry takes its bytes away with it.
    auto discard = [&] {
      out = Fd();
      ::unlinkat(folder.get(), leaf.c_str(), 0);
    };
    std::uint64_t entryBytes = 0;
    char buffer[1 << 16];
    for (;;) {
      const zip_int64_t n = lazy_zip::zip_fread(entry.get(), buffer, sizeof buffer);
      if (n == 0) break;
      if (n < 0) {
        discard();
        return refuse(name, lazy_zip::zip_file_strerror(entry.get()));
      }
      written_ += static_cast<std::uint64_t>(n);
      entryBytes += static_cast<std::uint64_t>(n);
      if (written_ > limits_.maxTotalBytes) {
        discard();
        tooBig();
      }
      if (entryBytes > limits_.ratioFreeBytes && entryBytes > packed * limits_.maxRatio) {
        written_ -= entryBytes;
        discard();
        return refuse(name, "it unpacks to more than " + std::to_string(limits_.maxRatio) + " times its packed size");
      }
      if (::write(out.get(), buffer, static_cast<std::size_t>(n)) != n) {
        const int errorNumber = errno;
        discard();
        throw ZipError("cannot write " + (target_ / name).string() + ": " + std::strerror(errorNumber));
      }
    }
    extracted(index, name);
  }

  std::string read(zip_uint64_t index, std::size_t limit) {
    std::unique_ptr<zip_file_t, FileCloser> entry(lazy_zip::zip_fopen_index(archive_, index, 0));
    if (!entry) return {};
    std::string bytes(limit, '\0');
    const zip_int64_t n = lazy_zip::zip_fread(entry.get(), bytes.data(), limit);
    bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return bytes;
  }

  zip_t* archive_;
  fs::path target_;
  ZipLimits limits_;
  Fd root_;
  fs::path resolvedRoot_;
  std::uint64_t written_ = 0;
  std::vector<PendingLink> links_;
  std::vector<std::pair<zip_uint64_t, std::string>> extracted_;
  ZipExtraction result_;
};

}  // namespace

ZipExtraction extractZip(const fs::path& archive, const fs::path& target, ZipLimits limits) {
  int error = 0;
  std::unique_ptr<zip_t, ArchiveCloser> zip(lazy_zip::zip_open(archive.c_str(), ZIP_RDONLY, &error));
  if (!zip) {
    zip_error_t reason;
    lazy_zip::zip_error_init_with_code(&reason, error);
    const std::string text = lazy_zip::zip_error_strerror(&reason);
    lazy_zip::zip_error_fini(&reason);
    throw ZipError("cannot open the archive " + archive.string() + ": " + text);
  }
  return Extractor(zip.get(), target, limits).run();
}

engine::Future<ZipExtraction> extractZipInBackground(fs::path archive, fs::path target, ZipLimits limits) {
  return engine::runOnWorker([archive = std::move(archive), target = std::move(target), limits] { return extractZip(archive, target, limits); });
}

}  // namespace platform
