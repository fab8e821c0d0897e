#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/api/custom_response_model.h"
#include "app/api/main_network_client.h"
#include "app/api/request_type.h"
#include "app/models/auth/otp_sign_in_response_model.h"
#include "app/models/auth/sign_in_data.h"
#include "app/models/auth/update_response.h"
#include "app/models/auth/user_profile.h"
#include "app/models/catalogue/all_course_data.h"
#include "app/models/catalogue/all_course_response.h"
#include "app/models/catalogue/course_category_data.h"
#include "app/models/catalogue/course_sub_category_data.h"
#include "app/models/catalogue/course_tree_data.h"
#include "app/models/community/testimonial_data.h"
#include "app/models/catalogue/faq_response.h"
#include "app/models/catalogue/featured_class_data.h"
#include "app/models/catalogue/instructor_response_model.h"
#include "app/models/catalogue/my_course_data.h"
#include "app/models/content/content_parent_data.h"
#include "app/models/content/course_record_data.h"
#include "app/models/content/dynamic_notes_records.h"
#include "app/models/content/job_alert_records.h"
#include "app/models/content/notes2_pdf_data.h"
#include "app/models/content/study_material_data.h"
#include "app/models/doubts/doubt_records.h"
#include "app/models/doubts/doubtnut_records.h"
#include "app/models/firebase/remote_firebase_data.h"
#include "app/models/free_courses/free_course_responses.h"
#include "app/models/home/app_category_data.h"
#include "app/models/home/quick_link_data.h"
#include "app/models/home/slider_data.h"
#include "app/models/live/course_live_data.h"
#include "app/models/live/course_time_table_data.h"
#include "app/models/home/social_link_model.h"
#include "app/models/payments/test_pass_data.h"
#include "app/models/quiz/daily_quiz_data.h"
#include "app/models/quiz/quiz_questions_data.h"
#include "app/models/quiz/quiz_titles_data.h"
#include "app/models/search/search_response_model.h"
#include "app/models/subjective/subjective_test_attempt.h"
#include "app/models/tests/test_pdf_data.h"
#include "app/models/tests/test_question_paper_response.h"
#include "app/models/tests/quiz_series_response_model.h"
#include "app/models/tests/test_series_data.h"
#include "app/models/upload/presigned_url_response_model.h"
#include "app/models/video/video_restriction.h"
#include "app/models/video/video_timestamp_model.h"
#include "app/models/walks/user_walk_data.h"

namespace engine {
class BuildContext;
}

namespace app::models {
struct CounsellingResponseModel;
struct CreateOrderResponseModel;
struct DiscountDataModel;
struct PaymentStatusResponseModel;
struct PurchaseResponseModel;
struct QRCodePaymentModel;
struct SavePaymentAddressResponse;
struct MyPurchaseDataModel;
struct StoreData;
struct StoreResponse;
struct VerifyPinCodeResponse;
struct EndTestAttemptResponse;
struct RankData;
struct SectionDetails;
struct TestAnswerPaper;
struct TestAttempt;
struct TestMakerGenerateQuestionsResponse;
struct TestOmrSolutionModel;
struct TestQuestionSolution;
struct TestResultModel;
struct TestResultResponseData;
struct TestSeriesSubjectDataModel;
struct TestTerm;
struct TestTitleData;
struct TestTitleResponseModel;
struct TopScorersModel;
struct WorkShopResponse;
struct WorkShopSession;
}  // namespace app::models

namespace app {

class DoubtClient;
struct ConfigurationModel;

// The home of the endpoint methods: one asynchronous method per back-end endpoint, each a few
// lines over `call`. A light handle: every instance shares one MainNetworkClient and one
// DoubtClient, made on first use.
// The edition's own API base, also while the test-pass service's base is current.
std::string editionApiBase();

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
  // As `call`, but any 2xx reply is handed back for the method to judge.
  engine::Future<platform::HttpResponse> callAnyStatus(std::string label, RequestType type, std::string path,
                                                       RequestOptions options);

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
  engine::Future<std::vector<models::TestimonialData>> getTestimonials();  // start "-1"
  // The student's first pass on the test-pass service's base; none when the list is empty. The
  // reply is read whatever 2xx status it has.
  engine::Future<std::optional<models::TestPassData>> loadTestPass();

  // Uploads and the walking tracker.
  // The presigned and public addresses for `filePath` (body {filePath}); none when the reply
  // has no `data`.
  engine::Future<std::optional<models::PresignedUrlData>> getFileUploadPathfromPresignedUrl(models::Json body);
  // PUTs the file's bytes to `presignedUrl` with only a Content-Type, outside the API client, and
  // gives back `actualUrl`. Only a 2xx is success; another status fails with "Upload failed with
  // status code: <status>"; an unreadable file or a transport failure passes unchanged. An
  // address of an identity document stays out of the log (`logAddress` false).
  engine::Future<std::string> uploadFile(std::string presignedUrl, std::filesystem::path file, std::string actualUrl,
                                         std::string contentType, bool logAddress = true);
  // Body: no_of_steps, walking_time (JSON).
  engine::Future<CustomResponseModel> postWalkingData(models::Json body);
  engine::Future<std::vector<models::UserWalkData>> getWalkingRecord();
  // The student's doubts and their comment threads. Every value of the maps is text; the
  // callers put the stored user id and name in.
  engine::Future<std::vector<models::DoubtData>> getdoubt(models::Json queries);  // course_id, start, user_id
  // Body: doubt, exam_id, user_id, user_name, course_id, teacher_id, image_url, teacher_name.
  engine::Future<bool> addDoubt(models::Json body);
  // Body: doubt_id. True on 200, false on another 2xx; an error status fails as usual.
  engine::Future<bool> deleteDoubt(models::Json body);
  // Body: doubt_id, comment, user_id, user_name, image_url.
  engine::Future<bool> addcomment(models::Json body);
  engine::Future<std::vector<models::AddDoubtCommentData>> getDoubtComment(models::Json queries);  // doubt_id, start
  engine::Future<std::vector<models::DoubtExamData>> getDoubtExam(models::Json queries);  // start
  engine::Future<std::vector<models::DoubtTeacherData>> getDoubtTecher(models::Json queries);  // courseid
  // Body: comment_id. True on 200, false on another 2xx.
  engine::Future<bool> deleteDoubtComment(models::Json body);
  // The outside doubt-answering service, through the doubt client. Replies other than 200,
  // transport failures included, fail like the common pattern: a student offline is told so,
  // not shown an empty match list.
  engine::Future<models::DoubtnutQuestionData> postDoubt(models::Json body);  // image_url
  engine::Future<models::AnswerVideoDetails> postViewAnswer(models::Json body);  // parent_id, question_id
  // Body: view_id, engage_time, video_time. Its status is not looked at.
  engine::Future<void> postUpdateView(models::Json body);
  // Counselling, testimonials and workshops.
  engine::Future<models::CounsellingResponseModel> getCounsellingList(models::Json queries);  // start
  // Body: user_id, rating (one decimal: "4.0"), testimonial. A 2xx other than 200 fails with
  // BadRequestException carrying the whole reply body.
  engine::Future<void> addTestimonials(models::Json body);
  engine::Future<models::WorkShopResponse> getWorkShopList();
  engine::Future<std::vector<models::WorkShopSession>> getWorkShopSessionList(models::Json queries);  // workshopId
  // Playback. Every value of the maps is text.
  // The bot check over `context` first: its token goes out as X-Recaptcha-Token, none when the
  // check gave none or one that could break the header line. A failure of the check fails with
  // "Error retreiving reCaptcha value: <error>"; 403 fails with FetchDataException "Access
  // forbidden".
  engine::Future<models::CourseRecordData> getVideoDetailsById(models::Json queries, engine::BuildContext& context,
                                                                platform::HttpHeaders extraHeaders);
  // Another 2xx fails with BadRequestException holding the whole reply body.
  engine::Future<void> updateVideoWatchAttempts(models::Json body);
  engine::Future<models::VideoRestrictionResponseModel> checkVideoRestriction(models::Json queries);
  engine::Future<CustomResponseModel> updateVideoWatchTime(models::Json body);
  // item_id, video_id, item_type. Another 2xx fails with BadRequestException (the whole body).
  engine::Future<std::vector<models::VideoTimestampModel>> getVideoTimestamp(models::Json queries);
  // The qualities of a media id's playlist, last link first labelled "Audio", then "144p" up to
  // "720p"; a link past the sixth is labelled by its position ("Quality 7"). A status other than
  // 200 fails with std::runtime_error holding the body; a transport failure passes unchanged.
  engine::Future<std::vector<models::RecordedVideoQualityModel>> getMediaIDVideoQualityLinks(std::string mediaId);
  // The DASH links of a video, deciphered.
  engine::Future<std::vector<models::RecordedVideoQualityModel>> getMpdLinks(bool folderWise, std::string videoId);
  // The ids marked complete after the toggle; a `data` that is not a map fails.
  engine::Future<std::vector<std::string>> markVideoAsComplete(models::Json body);
  // The course catalogue. Callers pass their query maps of texts as the tables give them.
  engine::Future<std::vector<models::AllCourseData>> getAllCourse(models::Json queries);  // exam_name
  engine::Future<std::vector<models::AllCourseData>> getFreePaidCourse(models::Json queries);
  engine::Future<std::vector<models::CourseSubCategoryDataModel>> getCourseSubCategories(models::Json queries);  // exam
  // The reply arrives as unmarked text and is decoded from it. The list may be empty.
  engine::Future<std::vector<models::AllCourseData>> getCourseById(models::Json queries);  // id
  // The first course of `data`; an empty or missing list fails with models::JsonReadError.
  engine::Future<models::AllCourseData> getFolderCourseById(models::Json queries);  // id
  // On the edition's own base, whichever base is current; the whole list.
  engine::Future<std::vector<models::AllCourseData>> getLinkedCourses();
  engine::Future<std::vector<models::AllCourseData>> getFolderLevelCourses(models::Json queries);  // parent_id
  engine::Future<std::vector<models::AllCourseData>> getFreeFolderLevelCourses(models::Json queries);  // parent_id
  engine::Future<std::vector<models::AllCourseData>> getFilterFolderLevelCourses(models::Json queries);  // start, exam_id
  engine::Future<models::AllCourseResponse> getSubFolderCourses(models::Json queries);  // item_type, course_id, userid
  // The courses beside the current folder: its parent is asked first, then the parent's courses.
  engine::Future<std::vector<models::AllCourseData>> getFolderLevelCoursesParent(models::Json queries);  // current_folder_id
  // The parent folder of `currentFolderId`: the top level ("-1", no name) when the reply says so,
  // and a record with only the reply's `parent_id` when the parent itself cannot be read.
  engine::Future<models::AllCourseData> getCurrentFolderParentId(std::string currentFolderId);

  // A folder course's content tree.
  // One folder's items (start, course_id, parent_id[, type]), none when the reply has no
  // `data`. A `parent_id` of "-1" asks for the course's root folder first and writes its id into
  // `queries`, which the caller keeps alive until the call ends.
  engine::Future<std::optional<std::vector<models::CourseRecordData>>> getFolderLevelCoursesContent(models::Json& queries);
  // The folders above `current_folder_id` (start, course_id); none when the reply has no `data`.
  engine::Future<std::optional<std::vector<models::ContentParentData>>> getContentFolderParent(models::Json queries);
  // The course's completed videos (item_id, item_type "10"); empty when `data` is no map.
  engine::Future<std::vector<std::string>> getPlayedVideos(models::Json queries);

  // The free-course catalogue, a course's demo items, instructors and questions. Read strictly:
  // a missing key fails the whole reply. Each list is asked whole.
  engine::Future<std::vector<models::FreeCoursesExamData>> getFreeExam(models::Json queries);
  engine::Future<std::vector<models::FreeCourseSubjectData>> getFreeCoursesSubject(models::Json queries);  // examid
  engine::Future<std::vector<models::FreeCourseTopicData>> getFreeCoursesTopics(models::Json queries);  // subjectid, examid
  // subjectid, examid, topicid, start "-1"
  engine::Future<std::vector<models::FreeCourseRecordedData>> getFreeCoursesRecorded(models::Json queries);
  // start "0", examid, type "1"
  engine::Future<std::vector<models::FreeCourseLiveUpcomingData>> getFreeCoursesLive(models::Json queries);
  // start "0", examid
  engine::Future<std::vector<models::FreeCourseLiveUpcomingData>> getFreeCoursesLiveUpcoming(models::Json queries);
  // course_id, folder_wise_course
  engine::Future<models::InstructorResponseModel> getInstructorsList(models::Json queries);
  engine::Future<models::FaqResponse> getFaqs(models::Json queries);
  // A page of a course's free sample items: start, courseid, folder_wise_course.
  engine::Future<std::vector<models::CourseRecordData>> getCourseDemoContent(models::Json queries);

  // A bought classic course's content. Every reply is read strictly: a missing key or one of
  // another type fails the whole reply with models::JsonReadError.
  engine::Future<std::vector<models::CourseSubjectData>> getCourseSubjects(models::Json queries);  // courseid
  engine::Future<std::vector<models::CourseTopicData>> getCourseTopics(models::Json queries);  // courseid, subjectid
  // courseid, subjectid, topicid
  engine::Future<std::vector<models::CourseConceptData>> getCourseConcepts(models::Json queries);
  // courseid, subjectid, topicid, start, [conceptid]
  engine::Future<std::vector<models::CourseRecordData>> getCourseRecorded(models::Json queries);
  engine::Future<models::CourseRecordedUpcomingData> getCourseRecordedUpcoming(models::Json queries);  // courseid, start
  engine::Future<models::CourseLiveUpcomingData> getCourseLiveUpcoming(models::Json queries);  // courseid, start
  // course_id, start, live_status
  engine::Future<models::CourseLiveUpcomingData> getFolderCourseLive(models::Json queries);
  // course_id, start, folder_wise_course, userid
  engine::Future<std::vector<models::CourseRecordData>> getPreviousLiveClasses(models::Json queries);
  engine::Future<std::vector<models::CourseTimeTableData>> getCourseTimeTable(models::Json queries);  // courseid, start
  // courseid, start, userid, folder_wise_course
  engine::Future<std::vector<models::TestSeriesData>> getCourseTestSeries(models::Json queries);
  engine::Future<std::vector<models::QuizTitlesData>> getCourseQuiz(models::Json queries);  // courseid, userid
  // A push request for the admins' topic: body {message: {topic, data}}, as the chat input
  // builds it. Gives the reply's "message" text.
  engine::Future<std::string> sendAdminNotification(models::Json body);
  // Whether the back-end knows the webinar's stream: true on 200; another 2xx fails with
  // BadRequestException holding the whole reply body. `meeting_id` goes empty.
  engine::Future<bool> authenticateWebinarId(std::string streamId);

  // Test series, tests, attempts and results. Callers pass their maps of texts as the tables
  // give them; the whole-address reads go without `Authorization`.
  engine::Future<std::vector<models::TestSeriesData>> getAllTestSeries(models::Json queries);   // start
  engine::Future<std::vector<models::TestSeriesData>> getMyTestSeries(models::Json queries);    // userid
  engine::Future<std::vector<models::TestSeriesData>> getLiveTestSeries(models::Json queries);  // start
  engine::Future<std::vector<models::TestSeriesData>> getPreviousYear(models::Json queries);    // start
  // None when `data` is not a map or is an empty one.
  engine::Future<std::optional<models::TestSeriesData>> getTestSeriesById(models::Json queries);  // id
  engine::Future<std::vector<models::TestSeriesSubjectDataModel>> getTestSeriesSubjects(models::Json queries);  // testseries_id
  // A page of quiz series (start: "0", "10", ...); none when the reply has no "data".
  engine::Future<std::optional<std::vector<models::QuizSeriesData>>> getQuizSeries(models::Json queries);
  // On the test-pass service's base: the series of an exam or a search (exam_id, search, start,
  // client_api_url).
  engine::Future<std::vector<models::TestSeriesData>> getTestpassTests(models::Json queries);
  // The test-pass service's exam categories; a status other than 200 fails with
  // BadRequestException holding the whole reply body.
  engine::Future<models::TestPassResponse> loadTestPassCategories();
  // The tests, PDF tests and subjective tests of a series and subject: start, testseriesid,
  // userid, subject_id.
  engine::Future<models::TestTitleResponseModel> getTestSeries(models::Json queries);
  engine::Future<models::TestTitleData> getTestTitleById(models::Json queries);  // start, id, userid
  // On the edition's own base, whichever base is current.
  engine::Future<models::TestTerm> getTestTerms(models::Json queries);  // testtitleid
  engine::Future<std::vector<models::SectionDetails>> getTestSectionList(models::Json queries);  // test_title_id
  // The question rows of a paper file at a whole address; one bad row fails the paper.
  engine::Future<std::vector<models::TestQuestionPaperResponse>> getQuestionPaper(std::string url);
  // test_id, user_id. False when the back-end refuses with 404 (no attempts left); another
  // refusal fails with FetchDataException, another 2xx with BadRequestException (whole body).
  engine::Future<bool> checkTestAttempts(models::Json queries);
  // OMR tests. The three posts give true on 200; another 2xx fails with BadRequestException
  // carrying the whole reply body.
  engine::Future<bool> startOmrTest(models::Json body);
  engine::Future<bool> endOmrTest(models::Json body);
  engine::Future<bool> reattemptOmrTest(models::Json body);
  // False when the back-end answers 404 (no attempt left); no log line on failure.
  engine::Future<bool> checkOMRTestAttempts(models::Json queries);
  // The answer key at a whole address, fetched without the student's token: the reply body is
  // a JSON list of key rows. Another 2xx fails with BadRequestException carrying the body.
  engine::Future<models::TestOmrSolutionModel> getOmrSolutionFromUrl(std::string url);
  // Body: id, answer, time_remaining, marks.
  engine::Future<models::TestAttempt> getEndTestAttemptResponse(models::Json body);
  engine::Future<models::TestResultResponseData> getTestResult(models::Json queries);  // user_id, test_id
  // test_id. The analysis address first (another 2xx: BadRequestException with the reply's
  // `message`), then the document there; none, and no second request, for an empty address.
  engine::Future<std::optional<models::TestResultModel>> getTestResultAnalysis(models::Json queries);
  // test_id, user_id, marks, test_series_id.
  engine::Future<models::RankData> getUserTestRank(models::Json queries);
  // test_id. Another 2xx fails with BadRequestException holding the whole body.
  engine::Future<std::vector<models::TopScorersModel>> getTopTestScorers(models::Json queries);
  engine::Future<std::vector<models::TestQuestionSolution>> getTestSolutions(std::string url);
  // The answer file at the attempt's `answer_url`, served as JSON or as plain text.
  engine::Future<models::TestAnswerPaper> getTestAnswerUrl(std::string url);
  // The student's bookmarked questions (the header set names the student). A transport failure
  // fails with FetchDataException without the reply.
  engine::Future<std::vector<models::TestQuestionPaperResponse>> getSavedQuestion();
  // Body: question_id, test_series_id, test_id. True when `questionId` is saved after the toggle.
  // A transport failure fails with FetchDataException without the reply.
  engine::Future<bool> toggleQuestion(models::Json body, std::string questionId);
  // Body: user_id, test_id, question_id, issue. True on 200, false on another 2xx.
  engine::Future<bool> reportQuestion(models::Json body);
  // The test maker's practice test: body test_series_id, test_sections, total_time.
  engine::Future<models::TestMakerGenerateQuestionsResponse> generateTestMakerQuestions(models::Json body);

  // Quizzes and subjective tests. Every value of the maps is text; callers put the stored user id in.
  engine::Future<std::vector<models::QuizTitlesData>> getQuizTitles(models::Json queries);  // start, userid, uniqueexam
  engine::Future<std::vector<models::QuizQuestionsData>> getQuizQuestions(models::Json queries);  // start, quizid
  engine::Future<models::QuizRankData> getQuizRank(models::Json queries);  // user_id, quiz_id, marks, max_marks
  engine::Future<models::TestPDFData> getTestSubjectiveById(models::Json queries);  // id
  // userid, test_id; sent with the header "language: en". None for a 2xx other than 200 or a
  // reply without a body.
  engine::Future<std::optional<models::SubjectiveTestAttemptResponse>> getSubjectiveTestAttempt(models::Json queries);
  // Any 2xx reply is read; the caller judges its message.
  engine::Future<models::PostSubjectiveTestResponse> postSubjectiveTestAnswer(models::Json body);

  // Commerce: orders, QR payments, addresses, coupons and free purchases. Callers build the
  // bodies (field orders are theirs); order ids travel percent-encoded in the path.
  // POST post/createSubscriptionForPayment (subscription) or post/createorderv2, always on the
  // edition's own base.
  engine::Future<models::CreateOrderResponseModel> createOrder(models::Json body, bool isSubscription);
  engine::Future<models::PurchaseResponseModel> postPurchase(models::Json body);
  engine::Future<models::PaymentStatusResponseModel> getPaymentStatus(std::string orderId);
  // PUT {} to payments/orders/<id>/cancel.
  engine::Future<CustomResponseModel> cancelOrder(std::string orderId);
  engine::Future<models::QRCodePaymentModel> createQRPayment(models::Json body);
  // qrCodeId; true once the payment has arrived (`data` must be a yes/no).
  engine::Future<bool> checkQRCodePaymentStatus(models::Json queries);
  struct FreePurchaseOptions {
    std::string couponCode = {};
    std::optional<std::string> pricingPlanId = {};
    std::optional<std::string> addressId = {};
  };
  engine::Future<bool> buyCourseForFree(std::string itemId, std::string itemType, FreePurchaseOptions options);
  // The stored student's name is added under `name` to a map that is not empty.
  engine::Future<models::SavePaymentAddressResponse> savePaymentAddress(models::Json address);
  // courseid, folder_wise_course. Another 2xx fails with BadRequestException holding the body.
  engine::Future<std::vector<models::DiscountDataModel>> getDiscountCoupon(models::Json queries);
  // A 404 fails with CustomException("Invalid Coupon").
  engine::Future<models::DiscountDataModel> applyDiscount(models::Json queries);
  // The student's purchases (userid); none when the reply has no `data`.
  engine::Future<std::optional<std::vector<models::MyPurchaseDataModel>>> getPurchases(models::Json queries);
  // purchaseId; the signed invoice's address at `data`.`url`.
  engine::Future<std::string> generateInvoiceUrl(models::Json queries);
  // JSON body item_id, item_type; through the client's request-with-response.
  engine::Future<CustomResponseModel> cancelSubscription(models::Json body);
  engine::Future<models::StoreResponse> getStore(models::Json queries);
  engine::Future<models::StoreData> getProductById(models::Json queries);  // product_id
  // pincode. Another 2xx fails with BadRequestException holding the whole body.
  engine::Future<models::VerifyPinCodeResponse> verifyPinCode(models::Json queries);

  // Reading matter outside the courses: notes, notes PDFs, job alerts and study material.
  // Callers pass their query maps of texts; each reply is read strictly by its record.
  // None when the reply has no `data`.
  engine::Future<std::optional<std::vector<models::Notes2CategoryData>>> getNotes2CategoriesList();
  // start ("0", then the number of PDFs held), category
  engine::Future<std::optional<std::vector<models::Notes2Pdfdata>>> getNotes2PdfsByCategory(models::Json queries);
  engine::Future<std::vector<models::DynamicNotesCategoryDataModel>> getDynamicNotesCategories();
  engine::Future<std::vector<models::DynamicNotesDataModel>> getDynamicNotes(models::Json queries);  // category, start
  engine::Future<models::JobAlerList> getJobAlertList(models::Json queries);  // start, category
  engine::Future<std::vector<models::StudyMaterialData>> getStudyMaterialByType(models::Json queries);  // start, type
  // The store's products as they arrived; a reply without a product list fails.

 private:
  // The analysis document at `url`: the whole header set on the API's own host, elsewhere the
  // set less `Authorization`.
  engine::Future<models::TestResultModel> getTestResultData(std::string url);
};

// The keys whose value is the JSON number 1, in the map's order (none when `data` is no map).
std::vector<std::string> completedVideoIds(const models::Json& data);
// The links of a media id's playlist with their labels (see getMediaIDVideoQualityLinks).
std::vector<models::RecordedVideoQualityModel> qualityLinksOfPlaylist(const std::string& playlist);

}  // namespace app
