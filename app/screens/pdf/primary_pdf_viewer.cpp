/*
 * Draws a dark page with a number box and a page count above an empty document area. Text
 * submitted in the box goes through requestedPage(), and a number that parses takes the focus away
 * from the box.
 */
#include "app/screens/pdf/primary_pdf_viewer.h"

#include <charconv>

#include "app/helpers/blank_text.h"
#include "engine/core/timer.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr Color kDark = 0xFF303030;


class PrimaryPdfViewerState final : public State<PrimaryPdfViewer> {
 public:
  ViewRef build(BuildContext&) override {
    auto box = SizedBox({.width = 48,
                         .height = 32,
                         .child = TextField({.controller = &pageBox_,
                                             .keyboardType = TextInputType::number,
                                             .style = TextStyle{.color = Colors::white},
                                             .textAlign = TextAlign::center,
                                             .inputFormatters = {TextInputFormatters::digitsOnly()},
                                             .onSubmitted = [this](const std::string& text) { submit(text); }})});
    auto pages = Row({.mainAxisAlignment = MainAxisAlignment::center,
                      .children = {box, Text(" / " + std::to_string(pageCount_), {.style = TextStyle{.color = Colors::white}})}});
    return Container({.color = kDark,
                      .child = Column({.children = {Padding({.padding = EdgeInsets::all(8), .child = pages}),
                                                    Expanded({.child = SizedBox::expand()})}})});
  }

 private:
  // The renderer has no page jump here: a valid page only takes the focus from the box.
  void submit(const std::string& text) {
    // Text that does not parse leaves the focus in the box, so the user can go on typing.
    if (!PrimaryPdfViewer::requestedPage(text)) return;
    FocusManager::of(context()).unfocus();
    jump_ = Timer::oneShot(std::chrono::seconds(1), [] {});
  }

  TextEditingController pageBox_;
  int currentPage_ = 0;
  int pageCount_ = 0;
  Timer jump_;
};

}  // namespace

std::optional<int> PrimaryPdfViewer::requestedPage(const std::string& text) {
  const std::string digits = trimmed(text);
  int page = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), page);
  // The whole text must be used up: " 7 " gives 7 after trimming, while "12a" stops at the "a" and
  // gives none. A number too large for int, such as "99999999999", sets error and gives none too.
  // The value is not compared with the page count, so "0" passes.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return page;
}

std::unique_ptr<StateBase> PrimaryPdfViewer::createState() const { return std::make_unique<PrimaryPdfViewerState>(); }

}  // namespace app
