#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One approved testimonial. `testimonial`, `rating` (a decimal number as text) and `image` (may
// be empty) are required texts; a missing or null `name` reads as "".
struct TestimonialData {
  std::string testimonial, rating, name, image;

  static TestimonialData fromJson(const Json& map);
  // "testimonial", "rating", "name", "image".
  Json toJson() const;
  bool operator==(const TestimonialData&) const = default;
};

// The reply of "get/approved_testimonials": every key required.
struct TestimonialResponse {
  std::int64_t status = 0;
  std::int64_t total = 0;
  std::vector<TestimonialData> data;
  std::string message;

  static TestimonialResponse fromJson(const Json& map);
  // "status", "total", "data", "message".
  Json toJson() const;
  bool operator==(const TestimonialResponse&) const = default;
};

}  // namespace app::models
