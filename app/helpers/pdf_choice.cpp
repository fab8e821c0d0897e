/*
 * Lets the student pick one of an item's two PDFs on a bottom sheet, then opens the viewer on the
 * pick. The overload for a course's item only repacks its fields and derives the download folder,
 * then calls the general one.
 */
#include "app/helpers/pdf_choice.h"

#include "app/helpers/bottom_sheet_helper.h"
#include "app/helpers/page_route.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/downloads/course_wise_download_data.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/ui/sheets/pdf_option_bottom_sheet.h"
#include "engine/nav/navigator.h"

namespace app {

namespace {
}  // namespace

void openPdfChoice(engine::BuildContext& context, PdfChoiceItem item, models::CourseWiseDownloadData bucket, PdfLinkFor linkFor,
                   bool choosable) {
  // The choice is made after this function has returned, so the item, folder and link function are
  // captured by value. `context` is captured by reference and must live as long as the sheet.
  auto open = [&context, item, bucket, linkFor = std::move(linkFor), choosable](const models::JsonValue& chosen) {
    if (!choosable) return;
    // The sheet goes first: popping after the push would remove the viewer instead.
    engine::Navigator::of(context).pop();
    moveTo(context, std::make_shared<MyPDFViewer>(bucket, models::textOrBlank(item.title), models::textOrBlank(item.id), linkFor(chosen), models::textOrBlank(item.saveFlag)));
  };
  BottomSheetHelper().showCustomBottomSheet(context, false, [item, open](engine::BuildContext&) -> engine::ViewRef {
    // An option is shown only when its link has text.
    return std::make_shared<PdfOptionBottomSheet>(PdfOptionBottomSheetOptions{
        .showFirstPdf = !models::textOrBlank(item.pdfLink).empty(), .showSecondPdf = !models::textOrBlank(item.pdfLink2).empty(),
        .onFirstPdf = [open, item] { open(item.pdfLink); }, .onSecondPdf = [open, item] { open(item.pdfLink2); }});
  }).ignore();
}

void openPdfChoice(engine::BuildContext& context, models::CourseRecordData item, models::AllCourseData course, PdfLinkFor linkFor) {
  openPdfChoice(context, PdfChoiceItem{item.title, item.id, item.pdfLink, item.pdfLink2, item.saveFlag},
                models::CourseWiseDownloadData::fromAllCourseData(course), std::move(linkFor));
}

}  // namespace app
