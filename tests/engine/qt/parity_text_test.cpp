// The parity rows of text: styled spans, HTML with links, the text scale, Devanagari.
#include <QBuffer>
#include <QGlyphRun>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>

#include "engine/qt/qt_style.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"
#include "tests/engine/qt/parity_fixture.h"

namespace engine::parity {
namespace {

// Each function here builds one parity row: a name, a check of the pixels and rectangles of a
// shown text and, for the texts with links, a second check that clicks them. The checks hold no
// state outside themselves, so each shows its own view before it grabs or measures. Ink is counted
// by colour with a tolerance, because smoothed glyph edges blend into the background. The rows are
// gathered into one list, which the parameterised suite at the end turns into tests.
TextStyle big(Color color) { return TextStyle{.color = color, .fontSize = 28}; }

// A text whose last word is a link: a click on its right end follows the link, one on its left
// end does not.
void clickEnds(ParityWindow& window, const Finder& finder) {
  // The rectangle has to hug a single line of text: the right click lands 4 pixels inside its
  // edge, so spare width there would put it beside the link, and a second line would move the
  // centre off the words.
  const QRect r = window.rectOf(finder);
  window.click(QPoint(r.left() + 3, r.center().y()));
  window.click(QPoint(r.right() - 4, r.center().y()));
}

ParityRow richText() {
  return {"RichText",
          [](ParityWindow& window) {
            // Each span has a colour of its own, so the counts below can tell which of the three
            // was drawn.
            window.show(topLeft(RichText(TextSpan{.children = {{.text = "Bold ", .style = TextStyle{.fontWeight = FontWeight::bold}.merge(big(kRed))},
                                                               {.text = "struck ", .style = TextStyle{.decoration = TextDecoration::lineThrough}.merge(big(kBlue))},
                                                               {.text = "under", .style = TextStyle{.decoration = TextDecoration::underline}.merge(big(kGreen))}}})));
            const QImage image = window.grab();
            const QRect r = window.rectOf(find::byType<RichText>());
            EXPECT_GT(pixelsNear(image, r, qcolor(kRed), 30), 40);
            EXPECT_GT(pixelsNear(image, r, qcolor(kBlue), 30), 40);
            EXPECT_GT(pixelsNear(image, r, qcolor(kGreen), 30), 40);
            // Spans keep their own sizes in the layout: one line of 28-pixel text.
            EXPECT_GE(r.height(), 28);
            EXPECT_LT(r.height(), 60);
            // The strike-through crosses the middle of the blue word: a run of blue in one row.
            int longest = 0;
            // The run restarts on each row and falls back to 0 at the first pixel that is not
            // blue: blue, blue, gap, blue counts 1, 2, 0, 1 and leaves a longest of 2. The gaps
            // between letters keep plain text short, so more than 40 in a row needs a line drawn
            // through the word.
            for (int y = r.top(); y <= r.bottom(); ++y) {
              int run = 0;
              for (int x = r.left(); x <= r.right(); ++x) {
                run = pixelsNear(image, QRect(x, y, 1, 1), qcolor(kBlue), 40) ? run + 1 : 0;
                longest = std::max(longest, run);
              }
            }
            EXPECT_GT(longest, 40);
          },
          [](ParityWindow& window) {
            int taps = 0;
            // The parent's own text comes before its children, which puts the link at the right
            // end, where clickEnds expects it.
            window.show(topLeft(RichText(TextSpan{.text = "Read the ", .style = big(Colors::black),
                                                  .children = {{.text = "terms", .style = big(kBlue), .onTap = [&taps] { ++taps; }}}})));
            clickEnds(window, find::byType<RichText>());
            // Exactly one tap covers both clicks: 2 would mean that the plain words follow the
            // link too, 0 that the link is dead.
            EXPECT_EQ(taps, 1);
          }};
}

ParityRow html() {
  return {"Html",
          [](ParityWindow& window) {
            // The red comes from the markup and the size from baseStyle, so the colour count and
            // the height below check the two sources separately.
            window.show(topLeft(Html("<p>Plain <b style=\"color:#E53935\">red bold</b></p>", {.baseStyle = big(Colors::black)})));
            const QRect r = window.rectOf(find::byType<Html>());
            EXPECT_GT(pixelsNear(window.grab(), r, qcolor(kRed), 30), 40);
            EXPECT_GE(r.height(), 28);

            // Pictures: one written into the text is drawn; one naming a local file is never read.
            QImage red(24, 24, QImage::Format_RGB32);
            // A solid square of 24 × 24 gives 576 red pixels, well over the 200 asked for when the
            // picture is drawn.
            red.fill(qcolor(kRed));
            QTemporaryDir folder;
            const std::string file = folder.filePath("red.png").toStdString();
            // The file must really exist, or the count of 0 at the end would prove nothing about
            // local files.
            ASSERT_TRUE(red.save(QString::fromStdString(file)));
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            // A buffer has no file name to take the format from, so it is named here.
            red.save(&buffer, "PNG");
            window.show(topLeft(Html("<p><img src=\"data:image/png;base64," + png.toBase64().toStdString() + "\" width=\"24\" height=\"24\"></p>")));
            EXPECT_GT(pixelsNear(window.grab(), window.rectOf(find::byType<Html>()), qcolor(kRed), 30), 200);
            // Both spellings of a local address are tried, the file URL and the bare path, since a
            // check for the scheme alone would let the second through.
            window.show(topLeft(Html("<p><img src=\"file://" + file + "\" width=\"24\" height=\"24\"><img src=\"" + file +
                                     "\" width=\"24\" height=\"24\"></p>")));
            EXPECT_EQ(pixelsNear(window.grab(), window.rectOf(find::byType<Html>()), qcolor(kRed), 30), 0);
          },
          [](ParityWindow& window) {
            std::vector<std::string> links;
            window.show(topLeft(Html("See <a href=\"https://notes.test/ch3\">notes</a>",
                                     {.baseStyle = big(Colors::black), .onLinkTap = [&](const std::string& url) { links.push_back(url); }})));
            clickEnds(window, find::byType<Html>());
            // Comparing the whole list checks the address and also that the click on the plain
            // word added nothing.
            EXPECT_EQ(links, std::vector<std::string>{"https://notes.test/ch3"});
          }};
}

ParityRow textScale() {
  return {"Text_scale_factor", [](ParityWindow& window) {
            // Builds the same two texts under a given factor. The column aligns to the start and
            // takes its minimum size, so that each rectangle follows its own text and not the
            // window.
            auto scaled = [](double factor) -> ViewRef {
              return MediaQuery(MediaQueryData{.size = {400, 700}, .textScaleFactor = factor},
                                topLeft(Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                .mainAxisSize = MainAxisSize::min,
                                                .children = {Text("Plain", {.style = TextStyle{.fontSize = 20}}),
                                                             RichText(TextSpan{.text = "Spans", .style = TextStyle{.fontSize = 20}})}})));
            };
            window.show(scaled(1));
            // These heights must be read before the next show, which replaces the view they are
            // measured from.
            const int text1 = window.rectOf(find::text("Plain")).height(), rich1 = window.rectOf(find::byType<RichText>()).height();
            window.show(scaled(2));
            // The margin of 4 allows for font metrics that do not double exactly: a height of 24
            // may become 44 to 52, while an unscaled 24 fails.
            EXPECT_NEAR(window.rectOf(find::text("Plain")).height(), 2 * text1, 4);
            EXPECT_NEAR(window.rectOf(find::byType<RichText>()).height(), 2 * rich1, 4);
          }};
}

// Centred spans sit in the middle of a box wider than they are, line by line.
ParityRow richTextAlignment() {
  return {"RichText_align_center", [](ParityWindow& window) {
            window.show(topLeft(SizedBox({.width = 360,
                                          .child = RichText(TextSpan{.text = "Centred", .style = big(kRed)},
                                                            {.textAlign = TextAlign::center})})));
            const QImage image = window.grab();
            const QRect r = window.rectOf(find::byType<RichText>());
            // The bounds start crossed over, so the first red pixel sets both. With no ink they
            // stay crossed and the assertion below stops the row before the margins are compared.
            int left = r.right(), right = r.left();
            for (int y = r.top(); y <= r.bottom(); ++y)
              for (int x = r.left(); x <= r.right(); ++x)
                if (pixelsNear(image, QRect(x, y, 1, 1), qcolor(kRed), 60)) left = std::min(left, x), right = std::max(right, x);
            ASSERT_LT(left, right) << "the text is drawn";
            // Left-aligned text would start near 0, and so would a widget that shrank to its text
            // instead of filling the 360 pixels.
            EXPECT_GT(left - r.left(), 60);
            // The two margins must agree: in a box from 0 to 359, ink from 130 to 229 leaves 130
            // on each side.
            EXPECT_NEAR(left - r.left(), r.right() - right, 6);
          }};
}

ParityRow devanagari() {
  return {"Text_Devanagari", [](ParityWindow& window) {
            const std::string hello = "नमस्ते दुनिया";
            // DejaVu Sans has no Devanagari letters, so this text depends on falling back to
            // another font.
            window.show(Theme(ThemeData{.fontFamily = "DejaVu Sans"}, topLeft(Text(hello, {.style = big(Colors::black)}))));
            // Shaped with a font that has the script, not drawn as empty boxes.
            QTextLayout layout(QString::fromStdString(hello), fontFor(TextStyle{.fontSize = 28, .fontFamily = "DejaVu Sans"}, 1));
            // Glyph runs exist only after a line has been laid out between these two calls;
            // without them the loop below would see none.
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            bool shaped = false;
            // A run has one font, and the blank between the words may come from another one, so a
            // single run in a Devanagari font is enough. The machine needs a font with that word
            // in its family name.
            for (const QGlyphRun& run : layout.glyphRuns()) shaped = shaped || run.rawFont().familyName().contains("Devanagari");
            EXPECT_TRUE(shaped);
            const QRect r = window.rectOf(find::text(hello));
            // Empty boxes would leave ink as well, so this count only shows that the window drew
            // something; the glyph runs above tell which font is used.
            EXPECT_GT(pixelsNear(window.grab(), r, Qt::black, 60), 50);
          }};
}

ParityRow cutText() {
  return {"Text_maxLines_ellipsis", [](ParityWindow& window) {
            // Far too long for two lines of 200 pixels at size 28, so the text has to be cut.
            const std::string title = "Thermodynamics and kinetics: a complete revision course for the final examinations of the year";
            window.show(topLeft(SizedBox({.width = 200, .child = Text(title, {.style = big(Colors::black), .maxLines = 2,
                                                                           .overflow = TextOverflow::ellipsis})})));
            const QRect r = window.rectOf(find::text(title));
            const int line = QFontMetrics(fontFor(TextStyle{.fontSize = 28}, 1)).lineSpacing();
            EXPECT_LE(r.height(), 2 * line + 1);
            // Both lines are written, the second to its end (where the ellipsis is).
            const QImage image = window.grab();
            EXPECT_GT(pixelsNear(image, QRect(r.left(), r.top(), r.width(), line), Qt::black, 60), 50);
            EXPECT_GT(pixelsNear(image, QRect(r.left(), r.top() + line, r.width(), line), Qt::black, 60), 50);
            // Looks only at the last 50 of the 200 pixels. The threshold is low because the dots
            // of an ellipsis leave little ink.
            EXPECT_GT(pixelsNear(image, QRect(r.left() + 150, r.top() + line, 50, line), Qt::black, 60), 3);
            // A third line that was painted but not counted in the height would show up in this
            // strip below the text.
            EXPECT_EQ(pixelsNear(image, QRect(0, r.bottom() + 2, 400, 100), Qt::black, 60), 0);
          }};
}

// The rows of `image` inside `area` that hold ink (dark pixels), top to bottom.
std::vector<int> inkRows(const QImage& image, const QRect& area) {
  // Stays empty when nothing is drawn, so a caller must check that before taking the first or last
  // row.
  std::vector<int> rows;
  for (int y = area.top(); y <= area.bottom(); ++y)
    if (pixelsNear(image, QRect(area.left(), y, area.width(), 1), Qt::black, 90) > 0) rows.push_back(y);
  return rows;
}

// Auto-sized text (a home tile's title) shrinks until its words fit its lines whole, and wraps
// at its blanks: "Recorded Batches" is never drawn as "Recorde" over "d Batc…".
ParityRow autoSizedText() {
  return {"Text_minFontSize_wraps_whole_words", [](ParityWindow& window) {
            const QString word = "Recorded";
            // Taking 12 pixels off the word's own width makes it too wide at size 28 by
            // construction, whatever font is installed.
            const double width = QFontMetricsF(fontFor(TextStyle{.fontSize = 28}, 1)).horizontalAdvance(word) - 12;
            // The size it must take: the largest, in steps of one, at which each word fits a line.
            double fitted = 28;
            while (fitted > 12 && QFontMetricsF(fontFor(TextStyle{.fontSize = fitted}, 1)).horizontalAdvance(word) > width) fitted -= 1;
            ASSERT_LT(fitted, 28);
            // Both texts share these options, so any difference in their size comes from their
            // words alone.
            const TextOptions options{.style = big(Colors::black), .maxLines = 2, .overflow = TextOverflow::ellipsis, .minFontSize = 12};
            window.show(topLeft(SizedBox({.width = width, .height = 200,
                                          .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                           .children = {Text("Recorded Batches", options), SizedBox({.height = 20}),
                                                                        Text("Tests", options)}})})));
            const QImage image = window.grab();
            const QRect shrunk = window.rectOf(find::text("Recorded Batches"));
            const int bigLine = QFontMetrics(fontFor(TextStyle{.fontSize = 28}, 1)).lineSpacing();
            const int smallLine = QFontMetrics(fontFor(TextStyle{.fontSize = fitted}, 1)).lineSpacing();
            EXPECT_LE(shrunk.height(), 2 * smallLine + 1) << "two lines of the shrunk size";
            // With lines of 33 and 29 pixels the height may be at most 59, and this limit is 62:
            // two lines at the full size would fail both checks.
            EXPECT_LT(shrunk.height(), 2 * bigLine - 4);
            // Two lines of ink, none of it past the box: "Recorded" whole above "Batches".
            const auto rows = inkRows(image, QRect(0, shrunk.top(), 400, shrunk.height()));
            ASSERT_FALSE(rows.empty());
            EXPECT_GT(rows.back() - rows.front(), smallLine / 2) << "a second line";
            // The cast drops the fraction, so one is added to start at the first column wholly
            // outside the box: a width of 116.4 gives 117.
            EXPECT_EQ(pixelsNear(image, QRect(static_cast<int>(width) + 1, shrunk.top(), 60, shrunk.height()), Qt::black, 90), 0);
            const int firstLineInk = pixelsNear(image, QRect(0, shrunk.top(), static_cast<int>(width), smallLine), Qt::black, 90);
            EXPECT_GT(firstLineInk, 60) << "the first line holds the whole first word";
            // A title that fits keeps its own size.
            const QRect kept = window.rectOf(find::text("Tests"));
            // One line at the full size: having a minimum size must not shrink a text that already
            // fits.
            EXPECT_GE(kept.height(), bigLine - 1);
            EXPECT_LT(kept.height(), bigLine + 4);
          }};
}

// A row runs only when it is listed here. Building the list runs none of the checks; they wait
// inside the rows until their test starts.
std::vector<ParityRow> textRows() {
  return {richText(), richTextAlignment(), html(), textScale(), devanagari(), cutText(), autoSizedText()};
}

}  // namespace

// GoogleTest requires the generated names to be unique within the suite and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Text, Parity, ::testing::ValuesIn(textRows()), parityRowName);

}  // namespace engine::parity
