#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/models/catalogue/featured_class_data.h"
#include "app/models/json_read.h"

// The current-affairs lists. Every key is required with its stated type: a missing key, a null,
// another JSON type or an unparsable date fails the whole reply (JsonReadError).
namespace app::models {

// One byte: a picture card of current affairs.
struct CaBytesData {
  std::string id;
  std::string language;
  std::string imageUrl;
  std::chrono::system_clock::time_point addedOn;

  static CaBytesData fromJson(const Json& map);
  Json toJson() const;  // "id", "language", "image_url", "added_on"
  bool operator==(const CaBytesData&) const = default;
};

// The reply of "get/current_affairs_byte": "status" (whole number), "message", "data".
struct CaBytesResponse {
  std::int64_t status = 0;
  std::string message;
  std::vector<CaBytesData> data;

  static CaBytesResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const CaBytesResponse&) const = default;
};

// A current-affairs video and its reply ("get/examspecialv2") have the featured video's keys;
// `videoid` stays enciphered until the card shows it.
using CaVideosData = FeaturedClassData;
using CaVideosResponse = FeaturedClassResponse;

// One daily ("type" "1") or monthly ("2") document: a PDF or a web page.
struct CaDailyMonthlyData {
  std::string id;
  std::string title;
  std::string titleHi;
  std::chrono::system_clock::time_point dateAndTime;
  std::string pdfLink;
  std::string type;
  std::string enable;

  static CaDailyMonthlyData fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const CaDailyMonthlyData&) const = default;
};

// The reply of "get/currentaffairs": "status", "message", "data", "total".
struct CaDailyMonthlyResponse {
  std::int64_t status = 0;
  std::string message;
  std::vector<CaDailyMonthlyData> data;
  std::int64_t total = 0;

  static CaDailyMonthlyResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const CaDailyMonthlyResponse&) const = default;
};

}  // namespace app::models
