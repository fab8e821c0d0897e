/*
 * Sends a document's address to the PDF viewer or the in-app web page, judging by the address text
 * alone and not by what the server returns.
 */
#include "app/helpers/document_link.h"

#include "app/helpers/page_route.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/ui/web/my_web_view.h"

namespace app {

bool isPdfLink(std::string_view link) { return link.find(".pdf") != std::string_view::npos; }

void openDocumentLink(engine::BuildContext& context, models::CourseWiseDownloadData bucket, std::string title, std::string id,
                      std::string link, std::optional<std::string> saveFlag) {
  if (isPdfLink(link)) {
    moveTo(context, std::make_shared<MyPDFViewer>(std::move(bucket), std::move(title), std::move(id), std::move(link), std::move(saveFlag)));
    return;
  }
  // The bucket, title, id and save flag serve the PDF viewer only.
  moveTo(context, std::make_shared<MyWebView>(std::move(link), MyWebViewOptions{.showAppBar = true, .horizontalPadding = 0}));
}

}  // namespace app
