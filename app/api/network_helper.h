#pragma once

#include <functional>
#include <string>

#include "app/api/custom_response_model.h"
#include "app/api/main_network_client.h"
#include "app/api/request_type.h"
#include "app/models/auth/otp_sign_in_response_model.h"
#include "app/models/auth/sign_in_data.h"
#include "app/models/auth/update_response.h"
#include "app/models/auth/user_profile.h"
#include "app/models/catalogue/all_course_data.h"
#include "app/models/catalogue/course_category_data.h"
#include "app/models/community/testimonial_data.h"
#include "app/models/catalogue/featured_class_data.h"
#include "app/models/catalogue/my_course_data.h"
#include "app/models/firebase/remote_firebase_data.h"
#include "app/models/home/app_category_data.h"
#include "app/models/home/quick_link_data.h"
#include "app/models/home/slider_data.h"
#include "app/models/home/social_link_model.h"
#include "app/models/payments/test_pass_data.h"
#include "app/models/quiz/daily_quiz_data.h"
#include "app/models/search/search_response_model.h"
#include "app/models/tests/test_question_paper_response.h"

namespace app {

class DoubtClient;
struct ConfigurationModel;

// The home of the endpoint methods: one asynchronous method per back-end endpoint, each a few
// lines over `call`. A light handle: every instance shares one MainNetworkClient and one
// DoubtClient, made on first use.
class NetworkHelper {
 public:
  static MainNetworkClient& client();
  static DoubtClient& doubtClient();

  // The common pattern of an endpoint method: sends the request and hands back a 200 reply for
  // the method to read. Another 2xx fails with BadRequestException (the status text); a
  // transport failure or a status outside 2xx is logged as "<label> - <error>" and fails with
  // FetchDataException carrying the reply. Any other error passes unchanged.
  engine::Future<platform::HttpResponse> call(std::string label, RequestType type, std::string path,
                                              RequestOptions options);
  // A plain call, not a coroutine (see MainNetworkClient::request).
  engine::Future<platform::HttpResponse> call(std::string label, RequestType type, std::string path);

  // Sign-in, profile and account.
  // Callers pass their maps of texts as the tables give them. The sign-ins and the OTP checks
  // map a handed-back registration conflict (101, 102, 103) to CustomException with its text.
  engine::Future<models::SignInData> userLogin(models::Json body);
  // The review account's sign-in: without the review substitution; any status but 200 fails
  // with CustomException("").
  engine::Future<models::SignInData> reviewUserLogin(models::Json body);
  // A body status other than 200 fails with UnauthorisedException (the server's message);
  // otherwise the institute is set up before the record is returned.
  engine::Future<models::SignInData> tessivarLogin(models::Json body);
  engine::Future<bool> checkExistingUser(std::string emailOrPhone);
  engine::Future<CustomResponseModel> disableAccount();
  engine::Future<std::string> getFirebaseAuthToken();  // the custom token under `result`
  // On the edition's own base, whichever base is current.
  engine::Future<models::RemoteFirebaseData> getClientFirebaseDetails(models::Json queries);
  engine::Future<platform::HttpResponse> requestOtpForLogin(models::Json queries);
  engine::Future<CustomResponseModel> resendOTPWithCall(models::Json body);
  engine::Future<models::OtpSignInResponseModel> verifyOtp(models::Json queries);
  engine::Future<platform::HttpResponse> otpSignUp(models::Json body);
  engine::Future<models::UserProfile> getUserProfile(models::Json queries);
  engine::Future<models::UpdateResponse> postUpdateProfile(models::Json body);
  engine::Future<platform::HttpResponse> requestOtpForProfileUpdate(models::Json queries);
  // The reply body; a handed-back 400 fails with CustomException("Invalid OTP").
  engine::Future<models::Json> verifyOtpForProfileUpdate(models::Json queries);
  engine::Future<CustomResponseModel> resetPassword(models::Json queries);
  engine::Future<CustomResponseModel> resetPasswordVerifyOtp(models::Json queries);
  engine::Future<CustomResponseModel> changePassword(models::Json body);
  engine::Future<CustomResponseModel> resetPasswordForTessivar(models::Json queries);
  engine::Future<CustomResponseModel> tessivarResetPasswordVerifyOtp(models::Json queries);  // 200 and 203
  engine::Future<CustomResponseModel> tessivarChangePassword(models::Json body);

  // The sign-in and OTP checks send through this (MainNetworkClient::request by default). Tests
  // install replies a real HTTP peer cannot give (the 1xx conflicts); empty restores the client.
  using SignInTransport =
      std::function<engine::Future<platform::HttpResponse>(RequestType, std::string, RequestOptions)>;
  static void setSignInTransportForTesting(SignInTransport transport);

  // Configuration, app settings, home and search.
  // An address taken from a reply (the settings documents) gets the app's header set only when
  // it is on the API base's own scheme, host and port; any other host is fetched without them.
  engine::Future<ConfigurationModel> getConfiguration();
  // Stores the social-links address, then makes sure an app-settings document is stored: true
  // when one is ready (at once in review mode), false when the reply names none or neither the
  // document nor the fallback could be had. The reply must hold `social_links_url` and `data`
  // as texts (models::JsonReadError otherwise).
  engine::Future<bool> getAppSettings();
  // The document at `url` (the stored address when absent or empty), kept unless the address
  // changed or the stored copy has no tiles; a failing address falls back to the API's copy.
  engine::Future<bool> handleAppSettingsJson(std::optional<std::string> url);
  // The stored social-links address's list, lowest position first, also stored; none stored
  // when the fetch or the reading fails.
  engine::Future<std::vector<SocialLinkModel>> getSocialLinkJson();
  engine::Future<std::vector<SliderData>> getSlider(models::Json queries);  // start, userid
  engine::Future<std::vector<QuickLinkData>> getQuickLink(models::Json queries);  // start
  engine::Future<std::vector<AppCategoryData>> getAppCategories();
  // Body: app_category, userid; extra headers: user-id, user_app_category.
  engine::Future<void> updateUserAppCategory(models::Json body, platform::HttpHeaders extraHeaders);
  engine::Future<std::vector<models::AllCourseData>> getRecentCourses();
  engine::Future<std::vector<models::FeaturedClassData>> getFeaturedClasses(models::Json queries);  // start
  // The course-video dashboard of one edition theme.
  engine::Future<std::vector<models::AllCourseData>> getCourseVideosForDashboard();
  // A JSON POST although the path is "get/search". Body: search_term, screen_name, exam_id,
  // course_id, start, user_id.
  engine::Future<models::SearchResponseModel> getSearch(models::Json body);
  // The student's bought courses (userid), which the start-up refresh stores.
  engine::Future<std::vector<models::MyCourseData>> getMyCourse(models::Json queries);

  // The dashboard's lists.
  // All categories; {"folder_course": "1"} asks for those of the folder catalogue.
  engine::Future<std::vector<models::CourseCategoryData>> getCourseCategories();
  engine::Future<std::vector<models::CourseCategoryData>> getCourseCategories(models::Json queries);
  engine::Future<std::vector<models::DailyQuizData>> getQuizTitlesDetails();  // the daily quiz's exam tabs
  // The student's bookmarked questions (the header set names the student). A transport failure
  // fails with FetchDataException without the reply.
  engine::Future<std::vector<models::TestQuestionPaperResponse>> getSavedQuestion();
  engine::Future<std::vector<models::TestimonialData>> getTestimonials();  // start "-1"
  // The student's first pass on the test-pass service's base; none when the list is empty. The
  // reply is read whatever 2xx status it has.
  engine::Future<std::optional<models::TestPassData>> loadTestPass();

  // A push request for the admins' topic: body {message: {topic, data}}, as the chat input
  // builds it. Gives the reply's "message" text.
  engine::Future<std::string> sendAdminNotification(models::Json body);
};

}  // namespace app
