// A student's reading outside the courses, from the home's tiles: e-books, notes PDFs by
// category, job alerts with a PDF opened, then the notes, one opened and a priced one bought
// up to its order.
#include "tests/journeys/home_strip.h"
#include "tests/journeys/pdf_page.h"

namespace journeys {
namespace {

class ContentJourney : public HomeStripJourney {
 protected:
  void backHome() {
    for (int step = 0; step < 4 && !appears(ofType("Dashboard"), 2'000); ++step) key("Escape");
    if (!appears(ofType("Dashboard"), kLimitMs)) fail("Escape did not lead back to the home");
    settle();
  }

  // The PDF viewer opened on screen draws its page, fetched from `path`.
  void expectPdfDrawn(const std::string& path, const std::string& name) {
    const Shown view = waitFor(ofType("PdfWebView"));
    if (!pollUntil([&] { return sheetOnGrey(screen(view.screen)); }, kPdfDrawnLimitMs)) fail("the " + name + " page is not drawn");
    shot(name);
    EXPECT_FALSE(requestsTo(path).empty()) << path << " was fetched";
  }

  // A request to `path` had `field` = `value`.
  bool asked(const std::string& path, const std::string& field, const std::string& value) {
    for (const auto& request : requestsTo(path))
      if (request.value(field, "") == value) return true;
    return false;
  }
};

TEST_F(ContentJourney, AStudentReadsEbooksPdfsAndJobAlertsThenOpensANoteAndBuysAnother) {
  signIn();
  waitFor(ofType("Dashboard"));
  ASSERT_TRUE(pollUntil([&] { return !tileTitles().empty(); })) << "the sample home shows no tiles";

  openTile("E-Books");
  waitFor(text("Physics Formula Handbook"));
  shot("ebooks");
  EXPECT_TRUE(asked("/api/get/studymaterialbytype", "type", "1"));
  backHome();

  openTile("PDFs");
  click(text("Quant Practice Sets"));
  waitFor(text("Quant Practice Set 1"));
  shot("notes-pdfs");
  EXPECT_TRUE(asked("/api/get/notes2_list", "category", "Quant Practice Sets"));
  EXPECT_TRUE(asked("/api/get/notes2_list", "start", "0"));
  backHome();

  openTile("Job Alerts");
  waitFor(text("Railway Recruitment: 12,000 Technician Posts"));
  click(text("Result"));
  waitFor(text("SSC CGL Tier 1 Result"));
  shot("job-results");
  EXPECT_TRUE(asked("/api/get/job_notifications", "category", "2"));
  click(text("View"));
  expectPdfDrawn("/files/pdf/ssc-cgl-result.pdf", "job-result-pdf");
  backHome();

  // Back to the start of the strip, where the notes are.
  for (int turn = 0; turn < 100 && turnStrip(kBack); ++turn) {
  }
  openTile("Notes");
  waitFor(text("Kinematics Short Notes"));
  shot("notes");
  EXPECT_TRUE(asked("/api/get/notes_list", "category", "Physics"));
  click(text("Kinematics Short Notes"));
  expectPdfDrawn("/files/pdf/kinematics-notes.pdf", "note-pdf");
  key("Escape");
  waitFor(text("Laws of Motion Mind Maps"));
  settle();

  // The first priced note: "Laws of Motion Mind Maps" at 99.
  click(text("Buy Now"));
  waitFor(text("Pay Online"));
  shot("payment-sheet");
  click(text("Pay Online"));
  EXPECT_TRUE(pollUntil([&] { return asked("/api/post/createorderv2", "itemid", "1102"); })) << "the note's order is made";
  const json orders = requestsTo("/api/post/createorderv2");
  ASSERT_FALSE(orders.empty());
  EXPECT_EQ(orders.back().value("itemtype", ""), "4") << "sold as a note";
}

}  // namespace
}  // namespace journeys
