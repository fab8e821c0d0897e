#include "app/mirelo.h"

#include "app/blocs/authentication/authentication_bloc.h"
#include "app/config/flavor_config.h"
#include "app/config/fonts.h"
#include "app/helpers/page_route.h"
#include "app/helpers/screen_metrics.h"
#include "app/helpers/session_rules.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/main.h"
#include "app/mirelo_providers.h"
#include "app/screens/downloads/downloads_screen.h"
#include "app/screens/opening/welcome_screen.h"
#include "app/screens/splash/splash.h"
#include "engine/nav/application.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

// Each made and provided in the mirelo_providers_*.cpp file of its subsystem (appWide).
class AppCategoryBloc;
class AskDoubtBloc;
class BlogsBloc;
class CartBloc;
class CounsellingBloc;
class CourseDemoBloc;
class CourseWiseDownloadCubit;
class CurrentAffairsBloc;
class DailyQuizBloc;
class DashboardBloc;
class DoubtBloc;
class DownloadProgressCubit;
class DownloadTestCubit;
class DownloadedPdfsCubit;
class DownloadedVideosCubit;
class EndTestAttemptBloc;
class FeaturedClassesBloc;
class FeaturedDiscountCouponsBloc;
class FeedBloc;
class FolderCourseContentBloc;
class FolderInitialContentBloc;
class FolderLevelCoursesBloc;
class FreeCoursesBloc;
class FreePaidCourseBloc;
class PinCodeValidationBloc;
class PurchasesBloc;
class HandRaiseBloc;
class HelpBloc;
class InstructorsBloc;
class IsAttemptedBloc;
class LinkedCoursesBloc;
class LiveTestTitlesBloc;
class MockTestBloc;
class OmrTestBloc;
class OmrTestTimerBloc;
class QRCodePaymentBloc;
class TestPassPurchaseBloc;
class OnPlayerControlsBloc;
class OtpAuthenticationBloc;
class PaidCoursesBloc;
class PdfOnPlayerBloc;
class PedometerBloc;
class PurchasedCourseBloc;
class QuestionNumberBloc;
class QuickLinksBloc;
class RecordedPlayerBloc;
class RembroviDashboardBloc;
class SavedQuestionsBloc;
class StudyMaterialsBloc;
class JobAlertsBloc;
class TimetableVideoBloc;
class AudioBloc;
class VideoShortsBloc;
class BonusEpisodesCubit;
class DynamicNotesBloc;
class Notes2Bloc;
class Notes2PdfsBloc;
class SecondaryHomeBloc;
class StocksBloc;
class SubjectiveTestAttemptBloc;
class SubFolderContentBloc;
class SubFolderCoursesBloc;
class TestMakerHomeBloc;
class TestMakerSectionsBloc;
class TestPaperBloc;
class TelegramBloc;
class TestSeriesBloc;
class TestimonialBloc;
class TestpassBloc;
class TestTitleBloc;
class TestTermsBloc;
class TestResultBloc;
class TestResultDataBloc;
class TranslationQuestionBloc;
class UpdateProfileBloc;
class VideoTimestampBloc;
class ViewAnswerBloc;
class WebinarBloc;
class WorkShopSessionBloc;
class WorkshopBloc;
class ZoomBloc;

namespace {

Mirelo::BlocCreated& blocCreatedHook() {
  static Mirelo::BlocCreated hook;
  return hook;
}

// The app-wide blocs, outermost first, in the order below; a feature that lands adds its blocs at
// their place in it. Each gets the root NetworkHelper but those marked *, which take nothing.
// NetworkHelper is a handle on the one shared client, so where a bloc's own page says it holds a
// NetworkHelper of its own (Testpass, TestMakerHome, TestMakerSections) it is handed the root's,
// which is the same client and lets tests hand it theirs; MockTest sends no request, so it keeps
// none. Only AuthenticationBloc is sent an event when made: the stored-session check.
//   Authentication, CurrentAffairs, Dashboard, FeaturedClasses, PaidCourses, TimetableVideo,
//   QuickLinks, Blogs, Feed, DailyQuiz, Audio, Help, Purchases, FreeCourses, UpdateProfile,
//   Counselling, JobAlerts, StudyMaterials, Telegram, PurchasedCourse, Doubt, TestTerms,
//   PinCodeValidation, AskDoubt, ViewAnswer, SubjectiveTestAttempt, TestSeries, TestPaper,
//   TestTitle, QuestionNumber*, TranslationQuestion*, Zoom, DynamicNotes, FreePaidCourse,
//   MockTest*, OmrTest, OmrTestTimer*, DownloadedPdfs (cubit)*, DownloadedVideos (cubit)*,
//   EndTestAttempt, IsAttempted*, TestResultData, RecordedPlayer, TestPassPurchase*,
//   DownloadProgress (cubit)*, OtpAuthentication, Pedometer*, Cart*, FolderLevelCourses,
//   FolderCourseContent, HandRaise*, DownloadTest (cubit)*, LinkedCourses, Stocks, Notes2,
//   Notes2Pdfs, SecondaryHome*, Webinar*, VideoShorts*, SubFolderContent, FolderInitialContent,
//   Testimonial, PdfOnPlayer*, VideoTimestamp, FeaturedDiscountCoupons, AppCategory*, Testpass,
//   TestResult, BonusEpisodes (cubit)*, OnPlayerControls*, CourseDemo*, TestMakerHome,
//   TestMakerSections, Workshop, WorkShopSession, SubFolderCourses, LiveTestTitles,
//   QRCodePayment, CourseWiseDownload (cubit)*, SavedQuestions, Instructors, RembroviDashboard.
// A bloc added here is compiled into its subsystem's mirelo_providers_*.cpp (appWide<B> there).
Views appWideProviders(const NetworkHelper& network) {
  return {
      BlocProvider<AuthenticationBloc>({.create = [network](BuildContext&) {
        auto bloc = makeAppWide<AuthenticationBloc>(network);
        bloc->add(IsUserLoggedIn{});
        return bloc;
      }}),
      appWide<CurrentAffairsBloc>(network),
      appWide<DashboardBloc>(network),
      appWide<FeaturedClassesBloc>(network),
      appWide<PaidCoursesBloc>(network),
      appWide<TimetableVideoBloc>(network),
      appWide<QuickLinksBloc>(network),
      appWide<BlogsBloc>(network),
      appWide<FeedBloc>(network),
      appWide<DailyQuizBloc>(network),
      appWide<AudioBloc>(network),
      appWide<HelpBloc>(network),
      appWide<PurchasesBloc>(network),
      appWide<FreeCoursesBloc>(network),
      appWide<UpdateProfileBloc>(network),
      appWide<CounsellingBloc>(network),
      appWide<JobAlertsBloc>(network),
      appWide<StudyMaterialsBloc>(network),
      appWide<TelegramBloc>(network),
      appWide<PurchasedCourseBloc>(network),
      appWide<DoubtBloc>(network),
      appWide<TestTermsBloc>(network),
      appWide<PinCodeValidationBloc>(network),
      appWide<AskDoubtBloc>(network),
      appWide<ViewAnswerBloc>(network),
      appWide<SubjectiveTestAttemptBloc>(network),
      appWide<TestSeriesBloc>(network),  // test-series catalogue
      appWide<TestPaperBloc>(network),
      appWide<TestTitleBloc>(network),
      appWide<QuestionNumberBloc>(),
      appWide<TranslationQuestionBloc>(),
      appWide<ZoomBloc>(network),
      appWide<DynamicNotesBloc>(network),
      appWide<FreePaidCourseBloc>(network),
      appWide<MockTestBloc>(),  // test-series catalogue
      appWide<OmrTestBloc>(network),
      appWide<OmrTestTimerBloc>(),
      appWide<DownloadedPdfsCubit>(),
      appWide<DownloadedVideosCubit>(),
      appWide<EndTestAttemptBloc>(network),
      appWide<IsAttemptedBloc>(),
      appWide<TestResultDataBloc>(network),
      appWide<RecordedPlayerBloc>(network),
      appWide<TestPassPurchaseBloc>(),
      appWide<DownloadProgressCubit>(),
      appWide<OtpAuthenticationBloc>(network),
      appWide<PedometerBloc>(),
      appWide<CartBloc>(),
      appWide<FolderLevelCoursesBloc>(network),
      appWide<FolderCourseContentBloc>(network),
      appWide<HandRaiseBloc>(),
      appWide<DownloadTestCubit>(),
      appWide<LinkedCoursesBloc>(network),
      appWide<StocksBloc>(network),
      appWide<Notes2Bloc>(network),
      appWide<Notes2PdfsBloc>(network),
      appWide<SecondaryHomeBloc>(),
      appWide<WebinarBloc>(network),
      appWide<VideoShortsBloc>(),
      appWide<SubFolderContentBloc>(network),
      appWide<FolderInitialContentBloc>(network),
      appWide<TestimonialBloc>(network),
      appWide<PdfOnPlayerBloc>(),
      appWide<VideoTimestampBloc>(network),
      appWide<FeaturedDiscountCouponsBloc>(network),
      appWide<AppCategoryBloc>(),
      appWide<TestpassBloc>(network),  // test-series catalogue
      appWide<TestResultBloc>(network),
      appWide<BonusEpisodesCubit>(),
      appWide<OnPlayerControlsBloc>(),
      appWide<CourseDemoBloc>(),
      appWide<TestMakerHomeBloc>(network),
      appWide<TestMakerSectionsBloc>(network),
      appWide<WorkshopBloc>(network),
      appWide<WorkShopSessionBloc>(network),
      appWide<SubFolderCoursesBloc>(network),
      appWide<LiveTestTitlesBloc>(network),
      appWide<QRCodePaymentBloc>(network),
      appWide<CourseWiseDownloadCubit>(),
      appWide<SavedQuestionsBloc>(network),  // test-series catalogue
      appWide<InstructorsBloc>(network),
      appWide<RembroviDashboardBloc>(network),
  };
}

// Phone or tablet by the window's shorter side; the tablet's text is larger whatever the
// platform's own scale. An unmeasured window shows nothing yet.
class ResponsiveSizer final : public StatelessView {
 public:
  explicit ResponsiveSizer(ViewRef child) : child(std::move(child)) {}
  ViewRef child;
  ViewRef build(BuildContext& context) const override {
    MediaQueryData data = MediaQuery::of(context);
    if (data.size.width <= 0 || data.size.height <= 0) return SizedBox::shrink();
    data.textScaleFactor = textScaleForWindow(data.size.width, data.size.height);
    return MediaQuery(std::move(data), child);
  }
};

ThemeData appTheme() {
  ThemeData theme;
  theme.colorScheme.surface = Colors::white;
  theme.cardColor = Colors::white;
  theme.fontFamily = fontFamilyName(FlavorConfig::instance().fontFamily);
  return theme;
}

class MireloState final : public State<Mirelo> {
 public:
  void initState() override {
    setAppVersion();
    requestAndRegisterNotification().detach();
    installDownloadListsPort();
    // A session that ends (logout, another device) replaces every route with its screen.
    setSignedOutNavigator([key = navigatorKey_](BuildContext*, SignedOutScreen screen, std::optional<std::string> message) {
      NavigatorState* navigator = key.currentState();
      if (!navigator) return;
      BuildContext& context = navigator->context();
      moveTo(context, screen == SignedOutScreen::welcome ? customWelcomeScreen() : openingScreen(), {.clearRoute = true});
      if (message) UIHelper::showMessage(context, *message);
    });
  }

  void dispose() override { setSignedOutNavigator({}); }

  ViewRef build(BuildContext&) override {
    const auto& config = FlavorConfig::instance();
    return MultiBlocProvider({.providers = appWideProviders(view().networkHelper),
                              .child = ResponsiveSizer(Application({.navigatorKey = navigatorKey_,
                                                                    .navigatorObservers = {&routeObserver()},
                                                                    .title = config.appTitle,
                                                                    .theme = appTheme(),
                                                                    .supportedLocales = {"en", "es", "hi"},
                                                                    .home = view().home ? view().home : ViewRef(Splash())}))});
  }

 private:
  GlobalKey<NavigatorState> navigatorKey_;
};

}  // namespace

void announceAppWide(const std::type_info& type) {
  if (auto& hook = blocCreatedHook()) hook(demangledName(type));
}

RouteObserver<ModalRoute>& routeObserver() {
  static RouteObserver<ModalRoute> observer;
  return observer;
}

std::unique_ptr<StateBase> Mirelo::createState() const { return std::make_unique<MireloState>(); }

void Mirelo::setBlocCreatedHookForTesting(BlocCreated hook) { blocCreatedHook() = std::move(hook); }

double textScaleForWindow(double width, double height) {
  return screenTypeFor({width, height}) == ScreenType::tablet ? 1.25 : 1.0;
}

}  // namespace app
