#pragma once

#include <optional>
#include <string>

#include "app/models/auth/available_courses_type.h"
#include "app/models/json_read.h"

namespace app::models {

// The realtime-database details of an institute.
struct FirebaseDetails {
  std::optional<std::string> databaseURL;

  // Throws JsonReadError when `databaseURL` is present and not text.
  static FirebaseDetails fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const;  // the JSON text of toMap
  std::string toString() const;

  bool operator==(const FirebaseDetails&) const = default;
};

// The institute chosen in the multi-institute sign-in (stored under TESSIVARDATA).
struct TessivarData {
  std::optional<std::string> name;
  std::optional<std::string> picture;
  std::optional<std::string> apiUrl;  // enciphered API base address
  std::optional<AvailableCoursesType> availableCoursesType;
  std::optional<FirebaseDetails> firebaseDetails;

  // Throws JsonReadError: `firebase_details` must be a map, the texts text or null. A course
  // type code outside the table, or not a text, reads as no value.
  static TessivarData fromJson(const Json& map);
  Json toJson() const;
  std::string toString() const;

  bool operator==(const TessivarData&) const = default;
};

}  // namespace app::models
