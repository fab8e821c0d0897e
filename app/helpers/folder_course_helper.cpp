/*
 * Decides which screen or action follows when a course, or an item inside one, is opened.
 * openCourse splits on the course's type and may put an identity step before the detail page;
 * handleContentNavigation splits on the item's material type and treats what is left over as a
 * folder. Both hold the BuildContext by reference across waits, so it must outlive them, and they
 * test mounted() before using it again after a wait.
 */
#include "app/helpers/folder_course_helper.h"

#include <cctype>

#include "app/api/security.h"
#include "app/helpers/content_link.h"
#include "app/helpers/downloads/download_helper.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/helpers/page_route.h"
#include "app/helpers/quiz_helper.h"
#include "app/helpers/recorded_helper.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/test_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"
#include "app/models/downloads/course_wise_download_data.h"
#include "app/screens/folder_courses/folder_content_screens.h"
#include "app/screens/folder_courses/folder_course_lists.h"
#include "app/screens/folder_courses/folder_course_page.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/screens/profile/aadhaar_verification.h"
#include "app/screens/quintaveo/quintaveo_sub_folder_content_screen.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Future;
using models::textForm;

namespace {

std::string lower(std::string text) {
  // tolower is undefined for negative values, which a plain char can hold for bytes outside ASCII,
  // hence the cast.
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

Future<void> FolderCourseHelper::openCourse(engine::BuildContext& context, models::AllCourseData course,
                                            std::string initialParentId, bool hideOverview, bool replaceOnOpen) {
  // The comparison is exact, so any other type, even "course" in lower case, opens as a folder.
  // hideOverview and replaceOnOpen play no part on this path, which replaces the current page
  // regardless.
  if (textForm(course.type) != "COURSE") {
    FolderLevelCoursesOptions folder{.parentId = textForm(course.id),
                                     .initialParentId = std::move(initialParentId),
                                     .upperFolderId = textForm(course.parentId),
                                     .title = textForm(course.courseName)};
    moveTo(context, std::make_shared<FolderLevelCoursesScreen>(std::move(folder)), {.pushReplacement = true});
    co_return;
  }
  // Built before the identity test because the verification screen is given this page too.
  auto page = std::make_shared<FolderLevelCoursesDetailScreen>(course, hideOverview);
  // Both fields must read "1" as text; otherwise the profile is not loaded and the detail page
  // opens without a wait.
  if (textForm(course.isPaid) == "1" && textForm(course.isAadharMandatory) == "1") {
    storage::LocalRepo repo;
    auto profile = co_await repo.getUserProfileData();
    // The page may have been left while the profile was loading, and navigating from an unmounted
    // context must not happen.
    if (!context.mounted()) co_return;
    if (UIHelper::isStringNOE(profile.aadharImage)) {
      // Pushed on top of the current page even when replaceOnOpen is set; that option applies only
      // to opening the detail page directly.
      moveTo(context, std::make_shared<AadhaarVerification>("Aadhaar Verification", page));
      co_return;
    }
  }
  moveTo(context, page, {.pushReplacement = replaceOnOpen});
}

// Item and course are taken by value because the coroutine can outlive the caller's expressions,
// and so that a branch can move them on.
Future<void> FolderCourseHelper::handleContentNavigation(models::CourseRecordData item, engine::BuildContext& context,
                                                         models::AllCourseData course, bool fromSubFolder,
                                                         ContentNavigationOptions options) {
  const std::string kind = lower(models::textOrBlank(item.materialType));
  // Title and id are copied out first, since some branches move the item away.
  const std::string title = models::textOrBlank(item.title);
  const std::string id = models::textOrBlank(item.id);
  if (kind == "doc") {
    // The result is kept in a variable because co_await is not allowed inside a catch block; the
    // dialog is shown after it for success and failure alike.
    std::string outcome = "Downloaded successfully";
    try {
      // Decrypting happens inside the try, so a link that cannot be decrypted ends in the same
      // failure message as a failed export.
      co_await DownloadHelper::exportToDevice(title, DownloadContentType::others, Security::decrypt(models::textOrBlank(item.fileLink)));
    } catch (...) {
      dLog("Error downloading file: " + errorText(std::current_exception()));
      outcome = "Failed to download file.";
    }
    if (context.mounted()) co_await UIHelper::showDialogMessage(context, outcome);
  } else if (kind == "pdf") {
    // A null link fails the call before a viewer opens. Only null is caught here; an empty text
    // goes on to the viewer.
    if (item.pdfLink.json().is_null()) throw std::runtime_error("The PDF has no link");
    moveTo(context, std::make_shared<MyPDFViewer>(models::CourseWiseDownloadData::fromAllCourseData(course), title, id,
                                                  Security::decrypt(models::textOrBlank(item.pdfLink)), models::textOrBlank(item.saveFlag)));
  } else if (kind == "video") {
    co_await RecordedHelper::onVideoClick(context, std::move(item), std::move(course), true);
  } else if (kind == "link") {
    co_await openContentLink(context, std::move(item));
  } else if (kind == "test") {
    co_await TestHelper::openTest(context, textForm(course.isPaid) == "1", models::textOrBlank(item.quizTitleId), models::textOrBlank(course.courseThumbnail));
  } else if (kind == "image") {
    moveTo(context, std::make_shared<MyImageViewer>(models::textOrBlank(item.thumbnail), title));
  } else if (kind == "quiz") {
    QuizHelper::openQuiz(context, models::textOrBlank(item.quizTitleId), title);
  } else if (kind == "subjective_test") {
    co_await TestHelper::openSubjectiveTest(context, course, std::nullopt, models::textOrBlank(item.testTitleId));
  } else {
    // A folder, and any kind this app does not know, is a deeper folder: from a sub-folder the
    // edition's own folder page, from the first level always the plain one.
    engine::ViewRef folder;
    if (fromSubFolder && StyleHelper::getSubFolderContentScreen() == SubFolderContentScreenKind::quintaveoSubFolderContentScreen)
      folder = std::make_shared<QuintaveoSubFolderContentScreen>(id, models::textOrBlank(item.courseId), std::move(course));
    else
      folder = std::make_shared<SubFolderContentScreen>(
          SubFolderContentOptions{.showAppBar = true, .folderId = id, .courseId = models::textOrBlank(item.courseId), .course = std::move(course)});
    // From the first level the folder is pushed, so going back returns there. From a sub-folder it
    // replaces the current page, unless initialNavigation is set, in which case it is pushed as
    // well.
    moveTo(context, folder, {.pushReplacement = fromSubFolder && !options.initialNavigation});
  }
}

}  // namespace app
