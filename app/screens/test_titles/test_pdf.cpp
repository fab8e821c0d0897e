/*
 * Lists a series' PDF and OMR tests and decides what each card offers. The list's state keeps the
 * stored OMR sheets, read asynchronously at the start and on every return, and hands each OMR card
 * the sheet with its test's id. A card combines three answers, whether it is locked, whether its
 * time window is open and whether it is OMR, into its buttons. OMR presses go to OmrTestOpener,
 * the others open the PDF viewer.
 */
#include "app/screens/test_titles/test_pdf.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "app/helpers/date_helpers.h"
#include "app/helpers/page_route.h"
#include "app/helpers/test_helper.h"
#include "app/helpers/test_series_rules.h"
#include "app/helpers/test_start_texts.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/downloads/course_wise_download_data.h"
#include "app/screens/omr_test/omr_test_opener.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/screens/test_titles/test_title_card.h"
#include "app/ui/buttons.h"
#include "app/ui/reload_on_return.h"
#include "app/ui/state_views.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

using test_series::text;
namespace texts = test_start_texts;

namespace {

constexpr Color kRed = 0xFFE53935;

// Compares without regard to case, so "OMR" and "Omr" both count.
bool isOmr(const models::TestPDFData& test) {
  std::string type = text(test.type);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return type == "omr";
}

// The default text form of a date-time, "2024-01-31 10:15:00.000".
std::string defaultForm(std::chrono::system_clock::time_point moment) {
  return UIHelper::getFormattedDate(moment, "yyyy-MM-dd HH:mm:ss.SSS");
}

}  // namespace

namespace {

// The first build comes before the sheets are read, so OMR cards start without one and are built
// again by setState once the read ends.
class TestPdfState final : public State<TestPdf> {
 public:
  void initState() override { readSheets(); }

  ViewRef build(BuildContext&) override {
    const auto& list = view();
    if (list.tests.empty()) return NoData({.message = "No Test PDFs"});
    Views cards;
    for (const auto& test : list.tests) {
      std::optional<models::TestOmrModel> stored;
      // Other tests never get a sheet, even if an id matches. The loop has no break, so of several
      // sheets with the same id the last one is used; with no match the card gets nullopt.
      if (isOmr(test))
        for (const auto& sheet : sheets_)
          if (sheet.id == text(test.id)) stored = sheet;
      cards.push_back(std::make_shared<TestPdfCard>(test, list.seriesLogo, list.series, std::move(stored)));
    }
    // A sheet started, left or submitted on the screens above changes what the cards offer.
    return std::make_shared<ReloadOnReturn>(ReloadOnReturnOptions{.reload = [this] { readSheets(); }, .child = ListView(std::move(cards))});
  }

 private:
  void readSheets() {
    storedOmrSheets().then([this, alive = std::weak_ptr<bool>(alive_)](std::vector<models::TestOmrModel> sheets) {
      // alive_ is destroyed with the state, so the weak pointer must be asked first: mounted() is
      // a call on this, and || skips it when the state is gone.
      if (alive.expired() || !mounted()) return;
      setState([&] { sheets_ = std::move(sheets); });
    });
  }

  std::vector<models::TestOmrModel> sheets_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<StateBase> TestPdf::createState() const { return std::make_unique<TestPdfState>(); }

// All three conditions must hold. With freeFlag "0", isPaid "0" and no purchase the test is
// locked; isPaid "1" or a purchase opens it, and so does any freeFlag other than "0", an empty one
// included.
bool TestPdfCard::isLocked(const models::TestPDFData& test, const models::TestSeriesData& series) {
  return text(test.freeFlag) == "0" && text(series.isPaid) != "1" && !TestHelper::isTestSeriesPurchased(series);
}

// timeWindowMessage takes a TestTitleData, so the two dates are copied into an otherwise default
// one. An empty result means no limit to build, so a test lacking either date keeps its main
// button at all times.
std::string TestPdfCard::windowMessage(const models::TestPDFData& test, std::chrono::system_clock::time_point now) {
  if (!test.dateTime || !test.enddatetime) return "";
  models::TestTitleData window;
  window.dateTime = *test.dateTime;
  window.enddatetime = *test.enddatetime;
  return TestHelper::timeWindowMessage(window, now);
}

ViewRef TestPdfCard::build(BuildContext& context) const {
  const bool locked = isLocked(test, series);
  // The time is read once per build; a card left on screen as its window opens or ends changes
  // only when it is built again.
  const std::string message = windowMessage(test, EventLoop::current().wallNow());
  Views lines{Text(text(test.title), {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold},
                                      .maxLines = 2,
                                      .overflow = TextOverflow::ellipsis}),
              SizedBox({.height = 8}), testFigures(text(test.time), text(test.questions), text(test.marks))};
  if (!message.empty()) {
    lines.push_back(SizedBox({.height = 6}));
    lines.push_back(Text(message, {.style = TextStyle{.color = kRed, .fontSize = 12}}));
    // The date check guards the dereference below.
    if (message == texts::notStarted && test.dateTime)
      lines.push_back(Container({.padding = EdgeInsets::symmetric(8, 3),
                                 .margin = EdgeInsets::only(0, 4, 0, 0),
                                 .decoration = BoxDecoration{.border = Border::all({.color = kRed})},
                                 .child = Text("Live at " + defaultForm(*test.dateTime), {.style = TextStyle{.color = kRed, .fontSize = 12}})}));
  }
  const bool omr = isOmr(test);
  Views buttons;
  // Outside its window the card has no main button, yet a completed sheet can still be taken again.
  if (message.empty()) {
    // The press comes after build has returned, so the callback holds its own copies of the test,
    // logo, series and sheet. A locked card keeps its button too, and pressing it explains that
    // the series must be bought.
    auto open = [&context, locked, omr, test = test, logo = seriesLogo, series = series, stored = stored] {
      if (locked) {
        UIHelper::showMessage(context, texts::purchaseFirst);
      } else if (omr) {
        OmrTestOpener::openMain(context, test, stored);
      } else {
        // The viewer's bucket is the series here, by title and id, so the PDFs of one series share
        // it.
        models::CourseWiseDownloadData bucket{.thumbnail = logo, .name = text(series.title), .type = text(series.id)};
        moveTo(context, std::make_shared<MyPDFViewer>(bucket, text(test.title), text(test.id), text(test.pdfUrl),
                                                      models::asText(test.saveFlag.json()), MyPDFViewerOptions{.imageLink = logo}));
      }
    };
    ViewRef leading;
    if (!omr) leading = Image::asset("assets/images/test_view_pdf.png", {.width = 18, .height = 18});
    buttons.push_back(PrimaryButton({.onPressed = open, .text = omr ? OmrTestOpener::mainLabel(stored) : "View PDF", .leading = leading, .fontSize = 13}));
  }
  // The window message plays no part here, but the lock does.
  if (omr && !locked && OmrTestOpener::offersReattempt(stored)) {
    // The gap is needed only when the main button stands before this one.
    if (!buttons.empty()) buttons.push_back(SizedBox({.width = 10}));
    buttons.push_back(SecondaryButton({.onPressed = [&context, test = test] { OmrTestOpener::reattempt(context, test); }, .text = "Reattempt"}));
  }
  if (!buttons.empty()) {
    lines.push_back(SizedBox({.height = 10}));
    // The column stretches its children; Align lets the row keep its own width at the left.
    lines.push_back(Align({.alignment = Alignments::centerLeft, .child = Row({.mainAxisSize = MainAxisSize::min, .children = std::move(buttons)})}));
  }
  ViewRef card = Card({.color = Colors::white,
                       .margin = EdgeInsets::symmetric(10, 5),
                       .borderRadius = BorderRadius::circular(10),
                       .child = Padding({.padding = EdgeInsets::all(14),
                                         .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                          .mainAxisSize = MainAxisSize::min,
                                                          .children = std::move(lines)})})});
  return locked ? lockedCard(std::move(card)) : card;
}

}  // namespace app
