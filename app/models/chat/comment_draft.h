#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace app::models {

// A comment or reply on a recorded video or feed post as its writer sends it; the caller fills
// the author from the store, the helper stamps the time.
struct CommentDraft {
  std::string userComment;
  std::string userId;
  std::string userName;

  // The stored map: `userComment`, `postedAt`, `userId`, `userName`.
  nlohmann::ordered_json toRTDB(std::int64_t postedAt) const;

  bool operator==(const CommentDraft&) const = default;
};

}  // namespace app::models
