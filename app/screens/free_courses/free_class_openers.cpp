/*
 * Turns a free class item into the screen that shows it: the text of the video link picks between
 * web page and YouTube player, while a PDF goes straight to its viewer.
 */
#include "app/screens/free_courses/free_class_openers.h"

#include "app/api/security.h"
#include "app/helpers/page_route.h"
#include "app/models/free_courses/free_course_items.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/screens/video_player/youtube_player.h"
#include "app/ui/web/my_web_view.h"

namespace app::free_courses {

// A plain, case-sensitive search, so subdomains match too; an enciphered link must be deciphered
// before it is tested.
bool isVimeoLink(const std::string& link) { return link.find("vimeo.com") != std::string::npos; }

void watchClass(engine::BuildContext& context, const models::FreeCourseItemFields& item) {
  const std::string link = Security::decrypt(item.fileLink);
  if (isVimeoLink(link))
    moveTo(context, std::make_shared<MyWebView>(link, MyWebViewOptions{.showAppBar = true, .horizontalPadding = 0}));
  else
    moveTo(context, std::make_shared<PlayerOneYoutube>(link, item.title));
}

void viewClassPdf(engine::BuildContext& context, const models::FreeCourseItemFields& item) {
  // The bucket is moved into the viewer, so the title and id passed beside it are read from the
  // item.
  models::CourseWiseDownloadData bucket{.thumbnail = item.thumbnail, .name = item.title, .type = item.id};
  moveTo(context, std::make_shared<MyPDFViewer>(std::move(bucket), item.title, item.id, Security::decrypt(item.ypdfLink),
                                                item.saveFlag));
}

}  // namespace app::free_courses
