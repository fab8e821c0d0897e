/*
 * Holds what DashboardBloc can announce, one struct per kind of signal, joined in the
 * DashboardState variant. A view picks out its kind by type, and the bloc keeps one slot for each
 * alternative, found by the type's position in the variant. Each struct must therefore be listed
 * there exactly once: for one left out, latestOf does not compile. DashboardIdle comes first, so
 * it is what a default-made DashboardState holds.
 */
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/catalogue/course_category_data.h"
#include "app/models/community/testimonial_data.h"
#include "app/models/home/slider_data.h"
#include "app/models/quiz/daily_quiz_data.h"
#include "engine/core/large_list.h"

namespace app {

// The declaration is enough for holding and comparing the shared pointers below; code that reads
// the model needs its full definition.
struct ConfigurationModel;

// Signals of different kinds: each view of the dashboard follows the kinds it shows.
struct DashboardIdle {
  bool operator==(const DashboardIdle&) const = default;
};
struct SliderLoaded {
  std::vector<SliderData> sliders;
  bool operator==(const SliderLoaded&) const = default;
};
struct SliderNoData {
  bool operator==(const SliderNoData&) const = default;
};
struct SliderError {
  std::string message;
  bool operator==(const SliderError&) const = default;
};
struct CourseCategoriesLoaded {
  std::vector<models::CourseCategoryData> categories;
  bool operator==(const CourseCategoriesLoaded&) const = default;
};
// Same payload as CourseCategoriesLoaded, but a type of its own, so the two lists fill separate
// slots and neither replaces the other.
struct FolderCourseCategoriesLoaded {
  std::vector<models::CourseCategoryData> categories;
  bool operator==(const FolderCourseCategoriesLoaded&) const = default;
};
struct QuizUnqiueNamesLoaded {
  std::vector<models::DailyQuizData> exams;
  bool operator==(const QuizUnqiueNamesLoaded&) const = default;
};
// Equality follows the pointer, not the model's contents: a freshly built model makes a different
// state even if nothing in it changed.
struct UserConfiguration {
  std::shared_ptr<const ConfigurationModel> configuration;
  bool operator==(const UserConfiguration&) const = default;
};
struct RecentCoursesLoaded {
  engine::LargeList<models::AllCourseData> courses;
  bool operator==(const RecentCoursesLoaded&) const = default;
};
struct TestimonialsLoaded {
  std::vector<models::TestimonialData> testimonials;
  bool operator==(const TestimonialsLoaded&) const = default;
};
struct ShowShareTestimonialsWidget {
  bool operator==(const ShowShareTestimonialsWidget&) const = default;
};
struct SocialMediaDataUpdated {
  bool showInHome = false;
  bool operator==(const SocialMediaDataUpdated&) const = default;
};
struct ShowSocialMedia {
  bool operator==(const ShowSocialMedia&) const = default;
};
// Carries the same kind of pointer as UserConfiguration, yet is kept apart from it, so a view can
// follow one without the other.
struct PrimaryTileDataUpdated {
  std::shared_ptr<const ConfigurationModel> configuration;
  bool operator==(const PrimaryTileDataUpdated&) const = default;
};
struct AppCategorySetupComplete {
  bool operator==(const AppCategorySetupComplete&) const = default;
};
struct NeedAppCategorySetup {
  bool operator==(const NeedAppCategorySetup&) const = default;
};

using DashboardState =
    std::variant<DashboardIdle, SliderLoaded, SliderNoData, SliderError, CourseCategoriesLoaded,
                 FolderCourseCategoriesLoaded, QuizUnqiueNamesLoaded, UserConfiguration, RecentCoursesLoaded,
                 TestimonialsLoaded, ShowShareTestimonialsWidget, SocialMediaDataUpdated, ShowSocialMedia,
                 PrimaryTileDataUpdated, AppCategorySetupComplete, NeedAppCategorySetup>;

}  // namespace app
