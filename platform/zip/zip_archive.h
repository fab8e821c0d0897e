#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/future.h"

namespace platform {

// The archive cannot be read, or unpacks to more than its limits allow.
class ZipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Against archives that unpack to far more than they weigh.
struct ZipLimits {
  std::uint64_t maxTotalBytes = 8ull << 30;
  std::uint64_t maxEntries = 100'000;
  // An entry may unpack to this many times its packed size (past `ratioFreeBytes`, which
  // small, very regular files may take whatever they weigh packed).
  std::uint64_t maxRatio = 100;
  std::uint64_t ratioFreeBytes = 1ull << 20;
};

struct RefusedZipEntry {
  std::string name;
  std::string reason;
  bool operator==(const RefusedZipEntry&) const = default;
};

struct ZipExtraction {
  std::vector<std::string> extracted;  // entry names, in the archive's order (folders included)
  std::vector<RefusedZipEntry> refused;
};

// Unpacks every entry into `target` (created when missing). Nothing is written outside it:
// absolute names, names with "..", entries whose way leads through a link, and links that do
// not end at something inside the target are refused and reported. Links are made last, once
// every file is in place, and each is judged by where it leads on disk. Files get ordinary
// permissions whatever the archive says. An entry that unpacks past `maxRatio` times its packed
// size is refused. A refused entry leaves nothing behind. Throws ZipError for an unreadable
// archive or one over the total limits (what was unpacked before stays; the entry that went
// over does not).
ZipExtraction extractZip(const std::filesystem::path& archive, const std::filesystem::path& target, ZipLimits limits = {});

// The same on a worker thread.
engine::Future<ZipExtraction> extractZipInBackground(std::filesystem::path archive, std::filesystem::path target, ZipLimits limits = {});

}  // namespace platform
