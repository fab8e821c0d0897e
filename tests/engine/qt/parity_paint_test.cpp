// The parity rows of what the backend paints: text and fields, pictures, bars, heavy views.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QChartView>
#include <QToolTip>
#include <QInputMethodEvent>
#include <QPointer>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>

#include "engine/qt/chart_view_host.h"
#include "engine/qt/pdf_view_host.h"
#include "engine/qt/renderer.h"
#include "engine/views/theme.h"
#include "engine/widgets/image_loader.h"
#include "engine/widgets/route_info.h"
#include "engine/widgets/widgets.h"
#include "tests/engine/qt/parity_fixture.h"

namespace engine::parity {
namespace {

namespace fs = std::filesystem;

// The red and green channels of the selected and unselected colours are 99 and 90 apart, while
// blue differs by just 21. That gap lets the pixel counts below tell a marked label from an
// unmarked one at a tolerance of 20 or 40, so keep it when changing either colour.
constexpr Color kSelected = 0xFFD81B60, kUnselected = 0xFF757575, kDarkBar = 0xFF212121;

// The process id in the directory name keeps test processes that run side by side from writing
// over each other's files. Inside one process the same name means the same file, as with
// "three.pdf", which two checks write in turn. Creating a directory that already exists is no
// error, so this can be called again and again.
fs::path scratch(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("bf-parity-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir / name;
}

// A PDF with one page per colour, each filled with it, made with Qt's own writer.
fs::path makePdf(const std::string& name, const std::vector<Color>& pages) {
  const fs::path path = scratch(name);
  QPdfWriter writer(QString::fromStdString(path.string()));
  // Size and resolution are set before the painter opens the first page, so that page already has
  // them. At 72 dots per inch one painter unit is one point, which makes the inset of 20 below 20
  // points wide.
  writer.setPageSize(QPageSize(QPageSize::A5));
  writer.setResolution(72);
  QPainter p(&writer);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // The painter begins on a page of its own, so a new page is asked for from the second colour
    // on. Asking at i = 0 too would put a blank page first and make three colours into four pages.
    if (i > 0) writer.newPage();
    const QRect page = p.viewport();
    // The inset leaves a strip of bare paper round the colour. The PDF row samples that strip at
    // (14, 14) to see that paper is shown as white.
    p.fillRect(page.adjusted(20, 20, -20, -20), qcolor(pages[i]));
    p.drawText(QPoint(30, 15), QString("Page %1").arg(i + 1));
  }
  // Ending the painter finishes the document, so the caller can open the returned path at once.
  p.end();
  return path;
}

// A PDF whose content needs a user password (the standard security handler, revision 2): the
// empty password does not open it.
fs::path makeLockedPdf() {
  const fs::path path = scratch("locked.pdf");
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  // Notes where the object starts before appending it, and takes its number from how many have
  // been noted, so the four calls below become objects 1 to 4. The references are written by hand
  // (2 0 R, 3 0 R, and /Root 1 and /Encrypt 4 in the trailer), so the order of the calls must not
  // change.
  auto object = [&](const std::string& body) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  // 64 hex digits spell 32 bytes, the length /O and /U have in revision 2. The value is not worked
  // out from any password.
  const std::string hash32 = "<" + std::string(64, 'A') + ">";
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  object("<< /Filter /Standard /V 1 /R 2 /O " + hash32 + " /U " + hash32 + " /P -4 >>");
  // Taken after the last object and before the table is added, because startxref has to give the
  // byte at which the word xref begins.
  const std::size_t xref = pdf.size();
  // The table covers numbers 0 to 4: the free entry 0, written here, and the four objects. A
  // further object means raising this 5 and the /Size in the trailer together.
  pdf += "xref\n0 5\n0000000000 65535 f \n";
  for (auto offset : offsets) {
    char line[24];
    // A table entry is exactly 20 bytes: ten digits, a space, five digits, a space, the letter n,
    // a space and the newline. Readers find entries by multiplying, so the space before the
    // newline matters. With its end mark the text takes 21 of the 24 bytes.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  // The /ID strings are part of what the standard handler makes its key from, so an encrypted file
  // carries them even when it is as small as this.
  pdf += "trailer\n<< /Size 5 /Root 1 0 R /Encrypt 4 0 R /ID [<0123456789ABCDEF0123456789ABCDEF> <0123456789ABCDEF0123456789ABCDEF>] >>\n";
  pdf += "startxref\n" + std::to_string(xref) + "\n%%EOF\n";
  // Binary mode keeps the bytes as counted; a translated newline would shift the offsets in the
  // table. The unnamed stream closes at the end of the statement, so the file is complete before
  // its path is returned.
  std::ofstream(path, std::ios::binary) << pdf;
  return path;
}

// Writes a picture of one plain colour and returns its path. QImage::save picks the format from
// the suffix, so the name has to end in .png for the file to hold a PNG.
fs::path makePng(const std::string& name, QSize size, Color color) {
  const fs::path path = scratch(name);
  QImage image(size, QImage::Format_ARGB32);
  image.fill(qcolor(color));
  image.save(QString::fromStdString(path.string()));
  return path;
}

// Goes from the finder to the element, to its render node, to the native view attached to that
// node. The cast is not checked, so the caller must pair the type with the finder, as PdfViewHost
// with PdfView or ChartViewHost with Chart. Fetch the host again after showing another screen,
// since it belongs to the view that was shown.
template <class Host>
Host& hostOf(ParityWindow& window, const Finder& finder) {
  RenderNode* node = window.controller().renderer().node(window.element(finder));
  // Throws because the fatal gtest assertions work only in functions that return void, and there
  // is no host to return here.
  if (!node || !node->platformView) throw std::runtime_error(finder.description() + " has no native view");
  return static_cast<Host&>(*node->platformView);
}

// Sends one wheel event to the middle of the widget. The angle is in eighths of a degree, so 120
// is one notch of 15 degrees; a negative angle scrolls down. sendEvent delivers before it returns,
// so the event may live on the stack and its handler has run when this ends.
void wheel(QWidget* target, int angle, Qt::KeyboardModifiers modifiers = {}) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
}

// --- Bars ---

ViewRef bottomBarScreen(ValueNotifier<int>& index) {
  // A tap writes the tapped position to the notifier, and the builder listening to it builds the
  // bar again with that position as current. The bar itself keeps no selection here, so a test can
  // read the outcome of a tap from the notifier.
  return ValueListenableBuilder<int>(index, [&index](BuildContext&, const int& current) -> ViewRef {
    return Scaffold({.body = SizedBox(),
                     .bottomNavigationBar = BottomNavigationBar({.items = {{.icon = Icon(Icons::home), .label = "One"},
                                                                           {.icon = Icon(Icons::person), .label = "Two"},
                                                                           {.icon = Icon(Icons::settings), .label = "Three"}},
                                                                 .currentIndex = current,
                                                                 .onTap = [&index](int i) { index.setValue(i); },
                                                                 .selectedItemColor = kSelected,
                                                                 .unselectedItemColor = kUnselected})});
  });
}

// The label and icon of the selected item are in the selected colour, the others not.
void expectMarked(ParityWindow& window, const std::string& selected, const std::vector<std::string>& others) {
  // One grab serves the checks below, so they judge the same frame. Pixels are counted inside the
  // rectangle of each label's text, and a few are enough, because thin smoothed letters have few
  // pixels in their full colour.
  const QImage image = window.grab();
  EXPECT_GT(pixelsNear(image, window.rectOf(find::text(selected)), qcolor(kSelected), 40), 3) << selected;
  // A tolerance of 20 instead of 40 counts fewer pixels as grey, which leaves more room for the
  // blended edges of the letters where none may be found.
  EXPECT_EQ(pixelsNear(image, window.rectOf(find::text(selected)), qcolor(kUnselected), 20), 0) << selected;
  for (const auto& other : others) {
    EXPECT_EQ(pixelsNear(image, window.rectOf(find::text(other)), qcolor(kSelected), 40), 0) << other;
    EXPECT_GT(pixelsNear(image, window.rectOf(find::text(other)), qcolor(kUnselected), 40), 3) << other;
  }
}

// The first function checks what is painted and the second drives the widget by input; rows
// further down that have nothing to drive give just the first. Both start from position 1, counted
// from 0, so "Two" is selected and a tap on "Three" must give 2.
ParityRow bottomBar() {
  return {"BottomNavigationBar",
          [](ParityWindow& window) {
            ValueNotifier<int> index(1);
            window.show(bottomBarScreen(index));
            expectMarked(window, "Two", {"One", "Three"});
            // The bar sits at the bottom of the window, the items side by side.
            const QRect two = window.rectOf(find::text("Two"));
            // The positions in these rows count on a window 400 wide and 700 high. The label must
            // start within the lowest 60 rows.
            EXPECT_GT(two.top(), 700 - 60);
            EXPECT_LT(window.rectOf(find::text("One")).right(), two.left());
            // Raised over the page: a shadow above the bar.
            const QImage image = window.grab();
            // With a bar 56 high its top edge is at 644, so row 642 lies two above it, where the
            // shadow must darken the white page.
            EXPECT_LT(image.pixelColor(200, 700 - 56 - 2).lightness(), 250);
            // Row 600 is 44 above the bar, out of the shadow's reach, so the page must be pure
            // white there.
            EXPECT_EQ(image.pixelColor(200, 600), QColor(Qt::white));
            // Tablet-sized icons: the bar grows so each label stays whole under its icon.
            const Key big = ValueKey<std::string>("big");
            // The icons are empty boxes, which have no text or glyph to search for, so the key on
            // the first one gives the test its rectangle. The label has to start at or below that
            // box's bottom and still end inside the window.
            window.show(Scaffold({.body = SizedBox(),
                                  .bottomNavigationBar = BottomNavigationBar(
                                      {.items = {{.icon = SizedBox({.key = big, .width = 38, .height = 38}), .label = "Big"},
                                                 {.icon = SizedBox({.width = 38, .height = 38}), .label = "Other"}},
                                       .iconSize = 38})}));
            const QRect label = window.rectOf(find::text("Big"));
            EXPECT_GE(label.top(), window.rectOf(find::byKey(big)).bottom());
            EXPECT_LE(label.bottom(), 700);
          },
          [](ParityWindow& window) {
            ValueNotifier<int> index(1);
            window.show(bottomBarScreen(index));
            window.click(find::text("Three"));
            // The frame comes between the tap and the grab, so that the picture checked is of the
            // bar built for the new position.
            window.frame();
            EXPECT_EQ(index.value(), 2);
            expectMarked(window, "Three", {"One", "Two"});
          }};
}

ParityRow tabBar() {
  // Both functions of the row copy this builder, and each makes its own controller, so a tap in
  // one leaves the other's start at tab 1 alone. The fixed width of 400 gives three tabs of about
  // 133 each, which the sampled positions below rely on.
  auto screen = [](TabController& tabs) -> ViewRef {
    return Align({.alignment = Alignments::topLeft,
                  .child = SizedBox({.width = 400, .child = TabBar({.controller = &tabs,
                                                                    .tabs = {{.text = "Notes"}, {.text = "Videos"}, {.text = "Tests"}},
                                                                    .labelColor = kSelected,
                                                                    .unselectedLabelColor = kUnselected,
                                                                    .indicatorColor = kSelected})})});
  };
  return {"TabBar",
          [screen](ParityWindow& window) {
            TabController tabs(3, 1);
            window.show(screen(tabs));
            expectMarked(window, "Videos", {"Notes", "Tests"});
            // The indicator under the selected tab.
            const QRect strip = window.rectOf(find::byType<TabStrip>());
            // The middle tab spans about x 133 to 266, so x 200 lies under "Videos" and x 60 under
            // "Notes". QRect::bottom() is the last row inside the strip, which is where the
            // indicator is drawn.
            EXPECT_EQ(window.grab().pixelColor(200, strip.bottom()), qcolor(kSelected));
            EXPECT_NE(window.grab().pixelColor(60, strip.bottom()), qcolor(kSelected));
          },
          [screen](ParityWindow& window) {
            TabController tabs(3, 1);
            window.show(screen(tabs));
            window.click(find::text("Tests"));
            window.frame();
            EXPECT_EQ(tabs.index(), 2);
            expectMarked(window, "Tests", {"Notes", "Videos"});
          }};
}

ViewRef barOnContentPage(int* pops) {
  // The route data is supplied by hand, so the bar shows its back arrow without a navigator:
  // canPop asks for the arrow, and maybePop counts the presses into the caller's number. One
  // action has no colour and takes the bar's white; the other brings its own.
  return Theme(ThemeData{.appBarBackgroundColor = kDarkBar, .appBarForegroundColor = Colors::white},
               InheritedData<RouteInfo>({.canPop = true, .isCurrent = true, .maybePop = [pops] { ++*pops; }},
                                        Scaffold({.appBar = AppBar({.title = Text("Lesson"),
                                                                    .actions = {IconButton({.onPressed = [] {}, .child = Icon(Icons::share)}),
                                                                                IconButton({.onPressed = [] {}, .color = kSelected,
                                                                                            .child = Icon(Icons::search)})}}),
                                                  .body = SizedBox()})));
}

ParityRow appBar() {
  return {"AppBar",
          [](ParityWindow& window) {
            int pops = 0;
            window.show(barOnContentPage(&pops));
            const QImage image = window.grab();
            EXPECT_EQ(image.pixelColor(200, 4), qcolor(kDarkBar));
            // Its elevation casts a shadow onto the page under it, which fades out.
            EXPECT_LT(image.pixelColor(200, 57).lightness(), 245);
            // Row 80 is 24 below the bar's lower edge at 56, far enough for the shadow to have
            // ended.
            EXPECT_EQ(image.pixelColor(200, 80), QColor(Qt::white));
            // Title, back arrow and action are drawn in the bar's white foreground.
            for (const Finder& part : {find::text("Lesson"), find::byIcon(Icons::arrowBack), find::byIcon(Icons::share)}) {
              const QRect r = window.rectOf(part);
              // Asks for more than eight pixels near white, since smoothed edges blend into the
              // dark bar and just the core of each stroke is full white.
              EXPECT_GT(pixelsNear(image, r, Qt::white, 40), 8) << part.description();
              // The bar's own colour is 33 in each channel, so the small tolerance of 15 keeps its
              // background from being counted as black. A part drawn in black would still be
              // found.
              EXPECT_EQ(pixelsNear(image, r, Qt::black, 15), 0) << part.description();
            }
            // A button's own colour wins over the bar's.
            EXPECT_GT(pixelsNear(image, window.rectOf(find::byIcon(Icons::search)), qcolor(kSelected), 40), 8);
          },
          [](ParityWindow& window) {
            int pops = 0;
            window.show(barOnContentPage(&pops));
            window.click(find::byIcon(Icons::arrowBack));
            // Exactly one pop: the press reaches the route's callback, and does so once.
            EXPECT_EQ(pops, 1);
          }};
}

// --- Fields ---

// The floating button sits 16 above the body's bottom, 16 in from the side its location names.
ParityRow floatingButtonLocation() {
  return {"Scaffold_floatingActionButtonLocation",
          [](ParityWindow& window) {
            // Pairs a location with the left edge it must give for a button 56 wide in a window of
            // 400: 400 - 16 - 56 = 328 at the end, (400 - 56) / 2 = 172 in the centre, and 16 at
            // the start.
            struct Case {
              FloatingActionButtonLocation location;
              int left;
            };
            for (const Case& c : {Case{FloatingActionButtonLocation::endFloat, 400 - 16 - 56},
                                  Case{FloatingActionButtonLocation::centerFloat, (400 - 56) / 2},
                                  Case{FloatingActionButtonLocation::startFloat, 16}}) {
              // The three cases share the checks below, so a failure needs the expected edge to
              // tell which location it came from.
              SCOPED_TRACE(c.left);
              window.show(Scaffold({.body = SizedBox(),
                                    .floatingActionButton = Container({.key = ValueKey<std::string>("fab"), .width = 56,
                                                                       .height = 56, .color = kSelected}),
                                    .floatingActionButtonLocation = c.location}));
              const QRect place = window.rectOf(find::byKey(ValueKey<std::string>("fab")));
              EXPECT_EQ(place.left(), c.left);
              // QRect::bottom() is the last row inside the rectangle, hence the extra 1: the
              // button covers rows 628 to 683, which leaves 16 free below it.
              EXPECT_EQ(place.bottom(), 700 - 16 - 1);
            }
          }};
}

// Align lets its child be smaller than the window, so the field really gets the given width. The
// height is left open, which lets a field of several lines grow.
ViewRef fieldIn(double width, ViewRef field) {
  return Align({.alignment = Alignments::topLeft, .child = SizedBox({.width = width, .child = std::move(field)})});
}

// Finds the first text area under the controller, so it suits screens with one such field. It
// gives null when there is none, which the rows check before using it. Call it again after showing
// another screen instead of keeping the old pointer.
QTextEdit* areaOf(ParityWindow& window) { return window.controller().findChild<QTextEdit*>(); }

ParityRow multilineField() {
  return {"TextField_multiline",
          [](ParityWindow& window) {
            TextEditingController text("One line");
            window.show(fieldIn(240, TextField({.controller = &text, .maxLines = 5, .minLines = 2})));
            QTextEdit* area = areaOf(window);
            ASSERT_NE(area, nullptr);
            // The limits are multiples of the font's own line height, so they hold whatever font
            // the machine has. The 12 added to the upper ones leaves room for the space round the
            // text.
            const int lineH = QFontMetrics(area->font()).lineSpacing();
            const int twoLines = area->height();
            EXPECT_GE(twoLines, 2 * lineH);
            EXPECT_LT(twoLines, 3 * lineH + 12);
            // A long text wraps at the field's width, and the field grows with it up to five lines.
            text.setText("A question about the third chapter that takes more than one line to ask");
            window.frame();
            EXPECT_GT(area->height(), twoLines);
            // Looks at the laid out document and not at the widget, which shows that the text
            // itself was wrapped and the box did not merely get taller.
            EXPECT_GT(area->document()->documentLayout()->documentSize().height(), 2.5 * lineH);
            // Each of the four words is wider than the field, so together they need more than five
            // lines. The widget must stop growing under six line heights plus 12.
            text.setText(std::string(60, 'w') + " " + std::string(60, 'w') + " " + std::string(60, 'w') + " " + std::string(60, 'w'));
            window.frame();
            EXPECT_LT(area->height(), 6 * lineH + 12);
            // Text that does not fit in the visible lines is still held in full by the input.
            EXPECT_EQ(area->toPlainText().toStdString(), text.text());

            // Outlined, like the doubt form's question box: the outline goes round all its lines.
            window.show(fieldIn(240, TextField({.key = ValueKey<std::string>("question"),
                                                .decoration = {.hintText = "Type your question",
                                                               .enabledBorder = BorderSide{.color = kSelected, .width = 2},
                                                               .borderRadius = BorderRadius::circular(8)},
                                                .maxLines = 6,
                                                .minLines = 3})));
            area = areaOf(window);
            EXPECT_EQ(area->placeholderText(), "Type your question");
            // geometry() is relative to the parent widget. Adding the parent's position in the
            // window gives coordinates that match the grabbed image.
            const QRect box = area->geometry().translated(area->parentWidget()->mapTo(&window.controller(), QPoint()));
            EXPECT_GE(box.height(), 3 * lineH);
            const QImage image = window.grab();
            // The outline is sampled at the middle of the left and bottom sides, away from the
            // corners, which are rounded by 8.
            EXPECT_EQ(image.pixelColor(box.left(), box.center().y()), qcolor(kSelected));
            EXPECT_EQ(image.pixelColor(box.center().x(), box.bottom()), qcolor(kSelected));
          },
          [](ParityWindow& window) {
            TextEditingController text;
            // With no line limit and no minimum the field starts at the height of one line and
            // grows as text is typed.
            window.show(fieldIn(240, TextField({.controller = &text, .maxLines = std::nullopt})));
            QTextEdit* area = areaOf(window);
            ASSERT_NE(area, nullptr);
            const int oneLine = area->height();
            area->setFocus();
            QTest::keyClicks(area, "Why does the current lead the voltage in this circuit");
            window.frame();
            // The keys went to the native widget, so finding them in the controller shows that
            // typing travels from the input back to the program.
            EXPECT_EQ(text.text(), "Why does the current lead the voltage in this circuit");
            EXPECT_GT(area->height(), oneLine);
          }};
}

ParityRow formattedField() {
  return {"TextField_formatters",
          [](ParityWindow& window) {
            window.show(fieldIn(240, TextField({.obscureText = true, .initialValue = "secret"})));
            auto* edit = window.controller().findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
            // The masking character depends on the style, so the expected text is six copies of
            // whatever is shown first, one for each letter of "secret". Unmasked text fails this,
            // since "ssssss" is not "secret".
            EXPECT_EQ(edit->displayText(), QString(6, edit->displayText().front()));
            // The field's alignment and text colour reach the native input.
            window.show(fieldIn(240, TextField({.style = TextStyle{.color = kSelected}, .textAlign = TextAlign::center})));
            edit = window.controller().findChild<QLineEdit*>();
            // Alignment is a set of flags that may hold a vertical part too, so the one bit is
            // tested instead of comparing the whole value.
            EXPECT_TRUE(edit->alignment() & Qt::AlignHCenter);
            EXPECT_EQ(edit->palette().color(QPalette::Text), qcolor(kSelected));
          },
          [](ParityWindow& window) {
            TextEditingController text;
            window.show(fieldIn(240, TextField({.controller = &text, .inputFormatters = {TextInputFormatters::digitsOnly()}})));
            auto* edit = window.controller().findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            // The frame after the refused letter lets the filtered text settle before the next
            // key. Step by step, "12a" must come down to "12", and the 3 then makes "123" in both
            // the controller and the native input.
            QTest::keyClicks(edit, "12a");
            window.frame();
            QTest::keyClicks(edit, "3");
            window.frame();
            EXPECT_EQ(text.text(), "123");
            // A rejected key leaves nothing behind in the input.
            EXPECT_EQ(edit->text(), "123");

            // Devanagari arrives whole, as an input method commits it.
            TextEditingController name;
            window.show(fieldIn(240, TextField({.controller = &name})));
            edit = window.controller().findChild<QLineEdit*>();
            edit->setFocus();
            QInputMethodEvent commit;
            commit.setCommitString(QString::fromUtf8("नमस्ते"));
            // The word comes as one committed string and not as key presses, so this takes the
            // input method's path through the field. The comparison below is between UTF-8 bytes.
            QApplication::sendEvent(edit, &commit);
            window.frame();
            EXPECT_EQ(name.text(), "नमस्ते");
          }};
}

// --- Pictures ---

ViewRef pictureIn(ViewRef picture) {
  // The box of 200 by 200 sits in the window's top left corner, so positions in the grabbed image
  // are positions in the box, and anything from 200 on lies outside it.
  return Align({.alignment = Alignments::topLeft, .child = SizedBox({.width = 200, .height = 200, .child = std::move(picture)})});
}

ParityRow imageFit() {
  return {"Image_fit_and_alignment", [](ParityWindow& window) {
            // The picture is twice as wide as it is high, so in a square box each kind of fit
            // covers a different area and can be told apart by single pixels.
            const std::string wide = makePng("wide.png", {100, 50}, kRed).string();
            // Contained at the top: a 200 × 100 band, white under it.
            window.show(pictureIn(Image::file(wide, {.fit = BoxFit::contain, .alignment = Alignments::topCenter})));
            QImage image = window.grab();
            EXPECT_EQ(image.pixelColor(100, 50), qcolor(kRed));
            EXPECT_EQ(image.pixelColor(100, 150), QColor(Qt::white));
            // At the bottom instead.
            window.show(pictureIn(Image::file(wide, {.fit = BoxFit::contain, .alignment = Alignments::bottomCenter})));
            image = window.grab();
            EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::white));
            EXPECT_EQ(image.pixelColor(100, 150), qcolor(kRed));
            // Covering fills the box and stays inside it.
            window.show(pictureIn(Image::file(wide, {.fit = BoxFit::cover})));
            image = window.grab();
            // To cover the box, 100 × 50 is scaled by 4 to 400 × 200. That hangs over by 100 on
            // the left and right and has to be cut off, so (5, 195) is red and (205, 100), just
            // outside, stays white.
            EXPECT_EQ(image.pixelColor(5, 195), qcolor(kRed));
            EXPECT_EQ(image.pixelColor(205, 100), QColor(Qt::white));
            // Not scaled: the natural 100 × 50 at the centre.
            window.show(pictureIn(Image::file(wide, {.fit = BoxFit::none})));
            image = window.grab();
            // Centred in the box, the picture covers x 50 to 149 and y 75 to 124. The two white
            // samples lie 5 above it and 10 to its left.
            EXPECT_EQ(image.pixelColor(100, 100), qcolor(kRed));
            EXPECT_EQ(image.pixelColor(100, 70), QColor(Qt::white));
            EXPECT_EQ(image.pixelColor(40, 100), QColor(Qt::white));
            // A tint keeps the shape and takes the colour.
            window.show(pictureIn(Image::file(wide, {.fit = BoxFit::fill, .color = kGreen})));
            EXPECT_EQ(window.grab().pixelColor(100, 100), qcolor(kGreen));
            // A file whose name does not say its format is read by what it holds.
            for (const char* name : {"wide.jpg", "wide"}) {
              const fs::path misnamed = scratch(name);
              // Both copies hold PNG bytes, one under a wrong suffix and one under none.
              // Overwriting is asked for because copy_file fails on an existing target, as when
              // the test runs again in the same process.
              fs::copy_file(wide, misnamed, fs::copy_options::overwrite_existing);
              window.show(pictureIn(Image::file(misnamed.string(), {.fit = BoxFit::fill})));
              EXPECT_EQ(window.grab().pixelColor(100, 100), qcolor(kRed)) << name;
            }
          }};
}

ParityRow svg() {
  return {"Svg", [](ParityWindow& window) {
            const std::string square =
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20"><rect width="10" height="20" fill="#1E88E5"/></svg>)";
            // With fromAsset off the string is the drawing itself. The later call leaves the
            // option alone and passes a file path instead.
            window.show(pictureIn(Svg(square, {.width = 200, .height = 200, .fromAsset = false})));
            QImage image = window.grab();
            // Drawn as a vector at the size shown, its aspect kept: 100 × 200 in the middle.
            EXPECT_EQ(image.pixelColor(100, 190), qcolor(kBlue));
            // The drawing is 10 × 20, so a scale of 10 fills the height and covers x 50 to 149. A
            // sample at x 20 is therefore beside it.
            EXPECT_EQ(image.pixelColor(20, 100), QColor(Qt::white));
            const fs::path file = scratch("square.svg");
            std::ofstream(file) << square;
            window.show(pictureIn(Svg(file.string(), {.width = 200, .height = 200, .color = kRed})));
            image = window.grab();
            EXPECT_EQ(image.pixelColor(100, 100), qcolor(kRed));
            // An SVG asset through Image as well.
            window.show(pictureIn(Image::asset(file.string(), {.fit = BoxFit::fill})));
            // Filling ignores the aspect and stretches the drawing over the whole box, so the spot
            // that was white above is now blue.
            EXPECT_EQ(window.grab().pixelColor(20, 100), qcolor(kBlue));
          }};
}

// --- Heavy views ---

struct PdfEvents {
  // Stays -1 until a load is reported, so waiting for 0 or more means waiting for the load, and a
  // failed load can be told by the value being untouched.
  int pages = -1;
  // Page numbers from 0 in the order they were reported, so the last one is the latest page.
  std::vector<int> pageChanges;
  std::string error;
};

ViewRef pdfScreen(const fs::path& file, PdfEvents& events) {
  return PdfView(file.string(), {.onLoaded = [&events](int pages) { events.pages = pages; },
                                 .onPageChanged = [&events](int page) { events.pageChanges.push_back(page); },
                                 .onError = [&events](const std::string& error) { events.error = error; }});
}

ParityRow pdfView() {
  return {"PdfView",
          [](ParityWindow& window) {
            PdfEvents events;
            window.show(pdfScreen(makePdf("three.pdf", {kRed, kGreen, kBlue}), events));
            ASSERT_TRUE(window.frameUntil([&] { return events.pages >= 0; }));
            EXPECT_EQ(events.pages, 3);
            EXPECT_TRUE(events.error.empty());
            // The page count can arrive before the page is drawn, so the colour is waited for
            // separately from the load.
            ASSERT_TRUE(window.frameUntil([&] { return window.grab().pixelColor(200, 200) == qcolor(kRed); }));
            // The page's margin is white paper, not the transparent page QtPdf renders.
            const QImage image = window.grab();
            EXPECT_EQ(image.pixelColor(14, 14), QColor(Qt::white));
            // The first page is reported once, as 0, with no scrolling done.
            EXPECT_EQ(events.pageChanges, std::vector<int>{0});
            // Gone with its view.
            QPointer<QWidget> pages = hostOf<PdfViewHost>(window, find::byType<PdfView>()).widget();
            // QPointer turns null when its widget is destroyed. The check therefore fails if the
            // pages were merely hidden, or were still alive after the new screen is shown.
            window.show(SizedBox());
            EXPECT_TRUE(pages.isNull());
          },
          [](ParityWindow& window) {
            PdfEvents events;
            window.show(pdfScreen(makePdf("three.pdf", {kRed, kGreen, kBlue}), events));
            ASSERT_TRUE(window.frameUntil([&] { return events.pages == 3; }));
            auto& pdf = hostOf<PdfViewHost>(window, find::byType<PdfView>());
            // Wheel events go to the viewport, the part of a scroll area that lies under the
            // pointer and receives them. The cast relies on the host's widget being a QScrollArea.
            auto* viewport = static_cast<QScrollArea*>(pdf.widget())->viewport();
            // Scrolling down with the wheel brings the second page up and reports it.
            ASSERT_TRUE(window.frameUntil([&] {
              // The condition also does the scrolling: each attempt turns the wheel one notch
              // further, and it stops at the first report of page 1. How many notches that takes
              // depends on the page height, so no number is fixed here.
              wheel(viewport, -120);
              return !events.pageChanges.empty() && events.pageChanges.back() == 1;
            }));
            EXPECT_EQ(pdf.currentPage(), 1);
            EXPECT_GT(pixelsNear(window.grab(), QRect(0, 0, 400, 700), qcolor(kGreen), 8), 1000);
            // Ctrl and the wheel zoom in.
            wheel(viewport, 120, Qt::ControlModifier);
            EXPECT_GT(pdf.zoom(), 1.0);
          }};
}

ParityRow pdfErrors() {
  return {"PdfView_locked_or_broken", [](ParityWindow& window) {
            PdfEvents locked;
            window.show(pdfScreen(makeLockedPdf(), locked));
            ASSERT_TRUE(window.frameUntil([&] { return !locked.error.empty(); }));
            // The wording is part of the check: the message must name the password, so that a
            // locked file reads differently from a damaged one.
            EXPECT_NE(locked.error.find("password"), std::string::npos) << locked.error;
            // No load may be reported beside the error.
            EXPECT_EQ(locked.pages, -1);

            const fs::path broken = scratch("broken.pdf");
            std::ofstream(broken) << "this is not a PDF";
            PdfEvents damaged;
            window.show(pdfScreen(broken, damaged));
            ASSERT_TRUE(window.frameUntil([&] { return !damaged.error.empty(); }));
            EXPECT_NE(damaged.error.find("damaged"), std::string::npos) << damaged.error;
            // The message is on screen, dark on the grey page area.
            EXPECT_GT(pixelsNear(window.grab(), QRect(0, 300, 400, 100), QColor(0x42, 0x42, 0x42), 30), 10);
          }};
}

ParityRow pdfFromNetwork() {
  return {"PdfView_from_network", [](ParityWindow& window) {
            const fs::path file = makePdf("remote.pdf", {kGreen, kBlue});
            std::ifstream in(file, std::ios::binary);
            // Stream buffer iterators copy the bytes as they are, white space included. The extra
            // brackets round the first argument keep the line from being read as a function
            // declaration.
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::vector<std::pair<std::string, std::string>> asked;
            // The PDF view fetches through the same loader as network images, so replacing that
            // loader serves the file without a network. It records the headers with the address
            // added at the end, so that one comparison covers both, and returns a future that is
            // already complete.
            installNetworkImageLoader([&](std::string url, std::vector<std::pair<std::string, std::string>> headers) {
              asked = std::move(headers);
              asked.emplace_back("url", url);
              Completer<std::string> done;
              done.complete(bytes);
              return done.future();
            });
            PdfEvents events;
            window.show(PdfView("https://cdn.test/notes.pdf", {.fromNetwork = true,
                                                               .headers = {{"Referer", "https://brightfen.test"}},
                                                               .onLoaded = [&events](int pages) { events.pages = pages; }}));
            const bool loaded = window.frameUntil([&] { return events.pages == 2; });
            // The loader is taken out before the assertion, because a failed ASSERT leaves the
            // function at once. It refers to local variables here, so leaving it installed would
            // let a later test call into variables that are gone.
            installNetworkImageLoader({});
            ASSERT_TRUE(loaded);
            EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::string>>{{"Referer", "https://brightfen.test"},
                                                                                {"url", "https://cdn.test/notes.pdf"}}));
            ASSERT_TRUE(window.frameUntil([&] { return window.grab().pixelColor(200, 200) == qcolor(kGreen); }));
          }};
}

ParityRow chart() {
  return {"Chart", [](ParityWindow& window) {
            window.show(Align({.alignment = Alignments::topLeft, .child = SizedBox({.width = 400, .height = 300,
                                  .child = Chart({.title = "Marks by section",
                                                  .series = {{.name = "Marks",
                                                              .kind = ChartKind::column,
                                                              .points = {{"Physics", 40, kRed}, {"Chemistry", 25, kGreen}, {"Maths", 35, kBlue}}}},
                                                  .showLegend = false})})}));
            auto& host = hostOf<ChartViewHost>(window, find::byType<Chart>());
            // The host exists before its chart does, so the native chart view has to be waited
            // for.
            ASSERT_TRUE(window.frameUntil([&] { return host.chartView() != nullptr; }));
            // Each bar shows in its colour, the tallest biggest.
            int red = 0, green = 0, blue = 0;
            // The counts are kept outside the condition, so the failure message and the
            // comparisons below use the numbers of the last frame looked at.
            ASSERT_TRUE(window.frameUntil([&] {
              const QImage image = window.grab();
              red = pixelsNear(image, QRect(0, 0, 400, 300), qcolor(kRed), 10);
              green = pixelsNear(image, QRect(0, 0, 400, 300), qcolor(kGreen), 10);
              blue = pixelsNear(image, QRect(0, 0, 400, 300), qcolor(kBlue), 10);
              return red > 500 && green > 500 && blue > 500;
            })) << red << " " << green << " " << blue;
            // The values are 40 for red, 35 for blue and 25 for green. Columns of equal width must
            // show their areas in that order.
            EXPECT_GT(red, blue);
            EXPECT_GT(blue, green);

            // A doughnut: its slices in their colours, its middle empty.
            window.show(Align({.alignment = Alignments::topLeft, .child = SizedBox({.width = 400, .height = 300,
                                  .child = Chart({.series = {{.kind = ChartKind::doughnut,
                                                              .points = {{"Right", 3, kGreen}, {"Wrong", 1, kRed}}}},
                                                  .showLegend = false,
                                                  .showLabels = false})})}));
            ASSERT_TRUE(window.frameUntil([&] {
              const QImage image = window.grab();
              // The slices are 3 to 1, but green needs just more than one and a half times the
              // red. The margin leaves room for blended edges and still fails if the slices were
              // drawn equal.
              return pixelsNear(image, QRect(0, 0, 400, 300), qcolor(kGreen), 10) > 3 * pixelsNear(image, QRect(0, 0, 400, 300), qcolor(kRed), 10) / 2 &&
                     pixelsNear(image, QRect(0, 0, 400, 300), qcolor(kRed), 10) > 300;
            }));
            // Without a title or legend the ring is centred in the 400 × 300 box, so (200, 150)
            // falls in its hole.
            EXPECT_EQ(window.grab().pixelColor(200, 150), QColor(Qt::white));
            // A line through its points over columns, and horizontal bars.
            window.show(Align({.alignment = Alignments::topLeft, .child = SizedBox({.width = 400, .height = 300,
                                  .child = Chart({.series = {{.name = "Score", .kind = ChartKind::line,
                                                              .points = {{"Test 1", 20}, {"Test 2", 60}, {"Test 3", 45}}, .color = kBlue},
                                                             {.name = "Time", .kind = ChartKind::column,
                                                              .points = {{"Test 1", 30}, {"Test 2", 10}, {"Test 3", 25}}, .color = kGreen}}})})}));
            ASSERT_TRUE(window.frameUntil([&] {
              const QImage image = window.grab();
              // A thin line has far fewer pixels than the columns, hence the lower limit for blue.
              return pixelsNear(image, QRect(0, 0, 400, 300), qcolor(kBlue), 10) > 100 &&
                     pixelsNear(image, QRect(0, 0, 400, 300), qcolor(kGreen), 10) > 500;
            }));
            window.show(Align({.alignment = Alignments::topLeft, .child = SizedBox({.width = 400, .height = 300,
                                  .child = Chart({.series = {{.name = "Time", .kind = ChartKind::bar,
                                                              .points = {{"Test 1", 30}, {"Test 2", 10}}, .color = kGreen}}})})}));
            ASSERT_TRUE(window.frameUntil([&] { return pixelsNear(window.grab(), QRect(0, 0, 400, 300), qcolor(kGreen), 10) > 500; }));
            // Made only when shown: a chart on a hidden page has nothing yet.
            window.show(IndexedStack({.index = 0, .children = {SizedBox(), Chart({.series = {{.points = {{"A", 1}}}}})}}));
            // Finding no chart view at all also shows that the one from the screen before has been
            // destroyed.
            EXPECT_EQ(window.controller().findChild<QChartView*>(), nullptr);
          },
          [](ParityWindow& window) {
            // A click on a column, and on a slice, shows its label and value in a tip.
            auto tipAfterClick = [&](ViewRef chart, const std::function<QPointF(QChart&)>& where) -> QString {
              // Clears the tip left by an earlier click, so that it cannot be taken for the answer
              // to this one.
              QToolTip::hideText();
              window.show(Align({.alignment = Alignments::topLeft, .child = SizedBox({.width = 400, .height = 300, .child = std::move(chart)})}));
              auto& host = hostOf<ChartViewHost>(window, find::byType<Chart>());
              // A view alone is not enough: the callers work out the click from the plot area,
              // which is empty until the chart is laid out. The text returned on failure matches
              // none of the expected ones, so the comparison then says what went wrong.
              if (!window.frameUntil([&] { return host.chartView() != nullptr && !host.chartView()->chart()->plotArea().isEmpty(); })) return "no chart";
              QChartView& view = *host.chartView();
              // The tip shows as the click is handled.
              window.click(view.mapTo(&window.controller(), view.mapFromScene(where(*view.chart()))));
              return QToolTip::isVisible() ? QToolTip::text() : QString("no tip");
            };
            // The click goes to category 0 at value 1.5, half way up the first column, whose value
            // is 3.
            const QString column = tipAfterClick(Chart({.series = {{.name = "Questions", .kind = ChartKind::column,
                                                                    .points = {{"Correct", 3}, {"Incorrect", 1}}, .color = kBlue}},
                                                        .showLegend = false,
                                                        .showValueAxis = false,
                                                        .showGridLines = false,
                                                        .tooltipOnTap = true,
                                                        .barWidthFraction = 0.7}),
                                                 [](QChart& chart) { return chart.mapToPosition(QPointF(0, 1.5), chart.series().front()); });
            EXPECT_EQ(column.toStdString(), "Correct : 3");
            {
              // No value axis: nothing is written left of the columns; each fills 70 % of its slot.
              QChart& chart = *hostOf<ChartViewHost>(window, find::byType<Chart>()).chartView()->chart();
              const QRectF area = chart.plotArea();
              const QImage image = window.grab();
              const QColor dark(Qt::black);
              EXPECT_EQ(pixelsNear(image, QRect(0, 0, static_cast<int>(area.left()), 300), dark, 100), 0);
              // The row at value 1.5 crosses the first column, which reaches 3, and passes above
              // the second, which ends at 1. The blue pixels in the left half of that row are thus
              // the width of one column.
              const int row = static_cast<int>(chart.mapToPosition(QPointF(0, 1.5), chart.series().front()).y());
              const int blue = pixelsNear(image, QRect(0, row, 400 / 2, 1), qcolor(kBlue), 10);
              // Two categories share the plot's width, and a column takes 0.7 of its half. With a
              // plot 360 wide, for example, that is 180 × 0.7 = 126; the 4 allows for edges and
              // rounding.
              EXPECT_NEAR(blue, area.width() / 2 * 0.7, 4);
              // The count is written, dark, just over the column's end.
              const QPointF top = chart.mapToPosition(QPointF(0, 3), chart.series().front());
              // The searched area starts 20 above the column's end and is 18 high, so it stops 2
              // short of the column and sees just the number.
              EXPECT_GT(pixelsNear(image, QRect(static_cast<int>(top.x()) - 20, static_cast<int>(top.y()) - 20, 40, 18), dark, 100), 5);
            }
            // Right of the middle of a pie whose first slice runs from twelve to nine o'clock.
            const QString slice = tipAfterClick(Chart({.series = {{.kind = ChartKind::doughnut,
                                                                   .points = {{"Correct", 3, kGreen, "3"}, {"Incorrect", 1, kRed, "1"}}}},
                                                       .showLegend = false,
                                                       .labelsInside = true,
                                                       .tooltipOnTap = true}),
                                                [](QChart& chart) {
                                                  const QRectF area = chart.plotArea();
                                                  // Takes the pie's radius as 0.7 of half the plot's
                                                  // shorter side. Going 0.8 of that radius to the
                                                  // right lands on the ring, outside the hole: in a
                                                  // plot of 400 × 300 the radius is 105 and the click
                                                  // 84 from the centre. That is the three o'clock
                                                  // position, inside the first slice.
                                                  const double radius = std::min(area.width(), area.height()) / 2 * 0.7;
                                                  return area.center() + QPointF(radius * 0.8, 0);
                                                });
            EXPECT_EQ(slice.toStdString(), "Correct : 3") << "tips name the slice, not its drawn count";
            // Without the tap option a click shows nothing.
            const QString none = tipAfterClick(Chart({.series = {{.kind = ChartKind::column, .points = {{"Correct", 3}}, .color = kBlue}}}),
                                               [](QChart& chart) { return chart.mapToPosition(QPointF(0, 1.5), chart.series().front()); });
            // The expected text is "no tip" and not "no chart", so this also shows that the chart
            // was ready and was clicked.
            EXPECT_EQ(none.toStdString(), "no tip");
          }};
}

// A row runs only if it is listed here, so a new one has to be added to this list as well as
// written above.
std::vector<ParityRow> paintRows() {
  return {bottomBar(), tabBar(), appBar(), floatingButtonLocation(), multilineField(), formattedField(), imageFit(), svg(), pdfView(), pdfErrors(), pdfFromNetwork(), chart()};
}

}  // namespace

// Makes one test of each row. gtest needs the names it gets from parityRowName to be unique and
// built from letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Paint, Parity, ::testing::ValuesIn(paintRows()), parityRowName);

}  // namespace engine::parity
