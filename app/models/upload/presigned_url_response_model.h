#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// Where to PUT a file's bytes and where it can be read afterwards.
struct PresignedUrlData {
  std::optional<std::string> presignedUrl;
  std::optional<std::string> actualUrl;

  static PresignedUrlData fromJson(const Json& map);
  Json toJson() const;  // presignedUrl, actualUrl
  bool operator==(const PresignedUrlData&) const = default;
};

// The reply of a presign request; every key optional.
struct PresignedUrlResponseModel {
  std::optional<std::int64_t> status;
  std::optional<PresignedUrlData> data;
  std::optional<std::string> msg;

  static PresignedUrlResponseModel fromJson(const Json& map);
  Json toJson() const;  // status, data (only when present), msg
  bool operator==(const PresignedUrlResponseModel&) const = default;
};

}  // namespace app::models
