#include <string>
#include <vector>

#include "devserver/routes/routes.h"

namespace devserver {

namespace {

// A PDF of `pages` pages, each saying `line` (and its number when there are more), with a correct
// cross-reference table.
std::string samplePdf(const std::string& line, int pages = 1) {
  // Objects: 1 catalogue, 2 page tree, 3 font, then a page and its content for each page.
  std::string kids;
  for (int page = 0; page < pages; ++page) kids += std::to_string(4 + 2 * page) + " 0 R ";
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  };
  for (int page = 0; page < pages; ++page) {
    const std::string said = pages == 1 ? line : line + " - page " + std::to_string(page + 1);
    const std::string stream = "BT /F1 24 Tf 72 720 Td (" + said + ") Tj ET";
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " + std::to_string(5 + 2 * page) +
                      " 0 R /Resources << /Font << /F1 3 0 R >> >> >>");
    objects.push_back("<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "\nendstream");
  }
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (auto offset : offsets) {
    std::string number = std::to_string(offset);
    pdf += std::string(10 - number.size(), '0') + number + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// The web PDF viewer page: shows the document named by ?file= in the browser's own viewer.
constexpr const char* kViewerPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>PDF</title></head>
<body style="margin:0;background:#525659">
<script>
// The document itself becomes the page, so the browser's viewer holds the keyboard from the start.
const file = new URLSearchParams(location.search).get('file');
if (file) location.replace(file);
</script></body></html>
)";

}  // namespace

void addDocumentRoutes(RouteContext& context) {
  // /files/pdf/<name>.pdf: a sample PDF whose page shows the name ("planner" has three pages, to
  // page through). "missing" answers 404, "broken" 500, so tests and the demo can see both failures.
  context.server.Get(R"(/files/pdf/([A-Za-z0-9_-]+)\.pdf)", [](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    if (name == "missing") {
      res.status = 404;
      res.set_content("No such file", "text/plain");
      return;
    }
    if (name == "broken") {
      res.status = 500;
      res.set_content("Server error", "text/plain");
      return;
    }
    res.set_content(samplePdf(name, name == "planner" ? 3 : 1), "application/pdf");
  });
  context.server.Get("/pdfjs/web/viewer.html", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(kViewerPage, "text/html; charset=utf-8");
  });
}

}  // namespace devserver
