/*
 * Names the work that can be asked of DashboardBloc, one small struct per request, gathered in the
 * DashboardEvent variant. The type alone says what is wanted; four of the structs also carry a
 * parameter. A new request has to be listed in the variant as well, or it is not a DashboardEvent.
 */
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "engine/views/build_context.h"

namespace app {

struct ConfigurationModel;

struct LoadSliderData {
  // Held as text, not as a number; an event made without a value equals one made with "0".
  std::string start = "0";
  bool operator==(const LoadSliderData&) const = default;
};
struct LoadCourseCategories {
  bool operator==(const LoadCourseCategories&) const = default;
};
struct LoadFolderCourseCategories {
  bool operator==(const LoadFolderCourseCategories&) const = default;
};
struct LoadQuizUniqueExamNames {
  bool operator==(const LoadQuizUniqueExamNames&) const = default;
};
// `context` reaches the tile bloc above the dashboard; it is looked up when the event arrives.
struct LoadConfiguration {
  // Not owned, so it must still be alive when the event is handled; equality compares the address.
  engine::BuildContext* context = nullptr;
  bool operator==(const LoadConfiguration&) const = default;
};
struct LoadRecentCourses {
  bool operator==(const LoadRecentCourses&) const = default;
};
struct LoadTestimonials {
  bool operator==(const LoadTestimonials&) const = default;
};
struct LoadShareTestimonialsWidget {
  bool operator==(const LoadShareTestimonialsWidget&) const = default;
};
struct LoadSocialMediaData {
  bool showInHome = false;
  bool operator==(const LoadSocialMediaData&) const = default;
};
struct LoadSocialMediaOnDashboard {
  bool operator==(const LoadSocialMediaOnDashboard&) const = default;
};
struct SubscribeMyCoursesNotifications {
  bool operator==(const SubscribeMyCoursesNotifications&) const = default;
};
struct CheckAppCategory {
  bool operator==(const CheckAppCategory&) const = default;
};
struct LoadMainTiles {
  // Shared, not copied. Equality compares the pointers, so two separately built models with the
  // same contents make unequal events.
  std::shared_ptr<const ConfigurationModel> configuration;
  bool operator==(const LoadMainTiles&) const = default;
};

using DashboardEvent =
    std::variant<LoadSliderData, LoadCourseCategories, LoadFolderCourseCategories, LoadQuizUniqueExamNames,
                 LoadConfiguration, LoadRecentCourses, LoadTestimonials, LoadShareTestimonialsWidget,
                 LoadSocialMediaData, LoadSocialMediaOnDashboard, SubscribeMyCoursesNotifications, CheckAppCategory,
                 LoadMainTiles>;

}  // namespace app
