#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace app::storage {

// Small device and text helpers that the store's callers share.
class Utility {
 public:
  // The device id that sign-in requests and the single-device login record carry; this edition
  // has none.
  std::string getDeviceId() const { return {}; }

  // "1.10.2" → 1102: the parts between the dots joined and read as a decimal number; 0 for a
  // blank text or one that is not such a number ("1.2.3+4", "1.2.3-beta").
  static std::int64_t versionCodeAsInt(std::string_view version);

  static bool isIpad() { return false; }
  // Whether a native PDF renderer can open documents: this desktop edition has none.
  static bool canRenderPdf() { return false; }

  // Column letters of a 1-based index: 1 → "A", 27 → "AA", 703 → "AAA". Throws
  // std::out_of_range for an index below 1.
  static std::string indexToLetters(std::int64_t index);
};

}  // namespace app::storage
