#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/config/style_values.h"
#include "engine/views/view.h"

namespace app {

namespace models {
struct AllCourseData;
struct CourseLiveData;
struct CourseRecordData;
struct GroupChatRoomModel;
struct MyCourseData;
}  // namespace models

// What differs between editions beyond plain values, decided in one place by the edition's
// position (`FlavorConfig::flavor`) or the look's position (`FlavorConfig::theme`). The choices
// are data; the view layer builds the chosen screen or card.

enum class WelcomeScreen {
  opening,
  pemblosarStyleOpening,
  yembroskStyleOpening,
  quintaveoLoginOnboarding,
  ostravelleWelcomeScreen,
  saldremontWelcomeScreen,
  rembroviWelcomeScreen,
  trevolaskoLoginOnboarding,
};

// The first screen of a signed-out student; the colours are those of its "Sign Up" button.
struct WelcomeScreenChoice {
  WelcomeScreen screen = WelcomeScreen::opening;
  std::optional<Argb> signUpTextColor;
  std::optional<Argb> signUpBorderColor;
  std::optional<Argb> signUpBackground;
  bool operator==(const WelcomeScreenChoice&) const = default;
};

enum class PaymentSuccessScreen { home, ostravellePostPaymentCongratulations };
enum class CardFamily { standard, saldremont, rembrovi };
enum class FolderLevelCourseCard { folderLevelCourseTile, quintaveoFolderLevelCourseTile };
enum class SubFolderContentScreenKind { subFolderContentScreen, quintaveoSubFolderContentScreen };
enum class CourseOverviewScreen { folderLevelCourseOverViewScreen, quintaveoFolderCourseOverview };

struct FolderLevelCourseCardChoice {
  FolderLevelCourseCard card = FolderLevelCourseCard::folderLevelCourseTile;
  std::string initialParentId;
  std::optional<std::string> buttonLabel;
  bool operator==(const FolderLevelCourseCardChoice&) const = default;
};

// The two texts of the channel-membership view shown above folder-course lists.
struct ConnectYouTubeWidgetArgs {
  std::string first;
  std::string second;
  bool operator==(const ConnectYouTubeWidgetArgs&) const = default;
};

struct ButtonStyleValue {
  Argb background = argb::black;
  double cornerRadius = 0;
  std::optional<double> elevation;  // none: the toolkit's default
  std::optional<OutlineBorderValue> border;
  std::optional<int> labelWeight;
  bool operator==(const ButtonStyleValue&) const = default;
};

// The button tab bar of folder courses and of the tab layout's `buttons` look.
struct ButtonTabBarLook {
  double leftInset = 8;
  Argb selectedBackground;
  Argb selectedLabel;
  int selectedLabelWeight = 700;
  Argb unselectedBackground;
  Argb unselectedLabel;
  int unselectedLabelWeight = 600;
  OutlineBorderValue border{.radius = 100, .width = 1, .color = 0xFFD9D9D9};
  double height = 46;
  int switchMillis = 250;
  bool operator==(const ButtonTabBarLook&) const = default;
};

// Look 22's plain tab bar: scrollable, black indicator and label (16, weight 500), start-aligned,
// on white; every other look gets the button bar.
struct FolderCourseTabBarChoice {
  std::optional<ButtonTabBarLook> buttons;  // empty: the plain scrollable bar
  bool operator==(const FolderCourseTabBarChoice&) const = default;
};

class StyleHelper {
 public:
  StyleHelper() = delete;

  static WelcomeScreenChoice getCustomWelcomeScreen();
  static PaymentSuccessScreen getPaymentSuccessScreen();
  static bool hasVideoDisclaimerScreen();
  static std::optional<ConnectYouTubeWidgetArgs> getLeadingCustomWidgetForFolderCourses();
  static CardFamily getFeaturedVideoCard();
  static CardFamily getQuickLinksCard();
  static FolderLevelCourseCardChoice getFolderLevelCourseCard(const std::string& initialParentId = "-1");
  static SubFolderContentScreenKind getSubFolderContentScreen();
  static FolderCourseTabBarChoice getFolderCourseTabBar();
  static CourseOverviewScreen getCustomCourseOverviewScreen();
  static ButtonStyleValue loginButtonStyle();

  static const TextStyleValue& mainHeadingStyle();
  static const ButtonStyleValue& primaryButtonStyle();
  // The gradient treatment of buttons; none when the edition sets no gradient.
  static std::optional<LinearGradientValue> enhanceButtonStyle();
  static Insets overAllPadding();

  // The card hooks: one card for every edition and look, built from the arguments alone. Each is
  // defined beside its card.

  // A bought course (`course`) or a course found by the search (`searchItem`): exactly one of the
  // two is given. The expiry line shows when `expiryFlag` is "1".
  static engine::ViewRef getMyCourseCard(const models::MyCourseData* course, const models::AllCourseData* searchItem,
                                         const std::string& expiryFlag);
  // One content item of a folder course's top level.
  static engine::ViewRef getFolderCourseContentCard(const models::CourseRecordData& item, const models::AllCourseData& course,
                                                    const std::vector<std::string>& watchHistory);
  // One content item of a sub-folder; the same card for every content type.
  static engine::ViewRef getSubFolderContentCard(const models::CourseRecordData& item, const models::AllCourseData& course,
                                                 const std::string& contentType, const std::vector<std::string>& watchHistory);
  static engine::ViewRef getRecordedVideoCard(const models::CourseRecordData& item, bool isPurchased, bool isFree,
                                              bool isFolderWise, const models::AllCourseData& course);
  // A live class (`isLive`) or an upcoming one.
  static engine::ViewRef getLiveUpcommingCard(const models::CourseLiveData& live, bool isLive);

  // The card of one test series, the same for every theme; a tap runs `onTap`.
  static engine::ViewRef getTestSeriesCard(std::string seriesId, std::string logo, std::string title, bool isTestPass = false,
                                           std::function<void()> onTap = {});

  // The card of one course chat room (a view; made in the group chat screens).
  static engine::ViewRef getGroupChatRoomCard(const models::AllCourseData& course,
                                            const models::GroupChatRoomModel& room, bool isFolderCourse);
};

}  // namespace app
