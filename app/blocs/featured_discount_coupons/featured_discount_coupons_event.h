#pragma once

#include <string>
#include <variant>

namespace app {

struct LoadFeaturedCoupons {
  std::string courseId;
  std::string folderWiseCourse;  // the course's flag as text
  bool operator==(const LoadFeaturedCoupons&) const = default;
};
// Kept for the vocabulary; no screen sends it and it only reports an error.
struct FetchFeaturedCoupon {
  bool operator==(const FetchFeaturedCoupon&) const = default;
};

using FeaturedDiscountCouponsEvent = std::variant<LoadFeaturedCoupons, FetchFeaturedCoupon>;

}  // namespace app
