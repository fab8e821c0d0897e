// The parity rows of the form looks: field fill and icons inside the outline, the check box's
// active colour, the drop-down without underline and its menu, pictures by device pixel ratio.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <filesystem>

#include "engine/qt/paint_image.h"
#include "engine/widgets/widgets.h"
#include "tests/engine/qt/parity_fixture.h"

namespace engine::parity {
namespace {

namespace fs = std::filesystem;

constexpr Color kFill = 0xFFF1F8E9, kOutline = 0xFF7E57C2, kDarkGreen = 0xFF2E7D32;

// The process id in the path keeps test processes that run at the same time apart. A directory
// that already exists is no error.
fs::path scratchDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("bf-form-parity-" + std::to_string(::getpid())) / name;
  fs::create_directories(dir);
  return dir;
}

// Creates the parent folders first, since ratio folders such as 2.0x do not exist yet. A failed
// save is reported as a test failure but leaves only this helper.
void writePng(const fs::path& path, QSize size, Color color) {
  fs::create_directories(path.parent_path());
  QImage image(size, QImage::Format_ARGB32);
  image.fill(qcolor(color));
  ASSERT_TRUE(image.save(QString::fromStdString(path.string())));
}

// Fixes the width alone and leaves the height to the child; it overloads the fixture's
// one-argument version.
ViewRef topLeft(double width, ViewRef child) {
  return Align({.alignment = Alignments::topLeft, .child = SizedBox({.width = width, .child = std::move(child)})});
}

// A widget's geometry is relative to its parent, so the parent's own position in the window is
// added. Without a native line edit the result is an empty rectangle, which callers can test for.
// It finds one input, so a row should show a single field.
QRect inputRect(ParityWindow& window) {
  auto* input = window.controller().findChild<QLineEdit*>();
  if (!input) return {};
  return input->geometry().translated(input->parentWidget()->mapTo(&window.controller(), QPoint()));
}

// Shows three fields in turn: filled with an outline, outlined but not filled, and filled without
// an outline. The fields are empty, so the centre pixel holds background and no text.
ParityRow fieldFill() {
  return {"TextField_fill", [](ParityWindow& window) {
            // Outlined: the fill shows through the native input, inside the outline.
            window.show(topLeft(300, TextField({.decoration = {.filled = true,
                                                               .fillColor = kFill,
                                                               .enabledBorder = BorderSide{.color = kOutline, .width = 1},
                                                               .borderRadius = BorderRadius::circular(8)}})));
            QRect box = inputRect(window);
            ASSERT_FALSE(box.isEmpty());
            QImage image = window.grab();
            EXPECT_EQ(image.pixelColor(box.center()), qcolor(kFill));
            // Sampled at half height, where the left edge is straight; near the top or bottom the
            // rounded corners would bend the outline away from this column.
            EXPECT_EQ(image.pixelColor(box.left(), box.center().y()), qcolor(kOutline));
            // Not filled: the outline over what is behind it.
            window.show(topLeft(300, TextField({.decoration = {.fillColor = kFill, .enabledBorder = BorderSide{.color = kOutline, .width = 1}}})));
            // A fill colour on its own must do nothing: without the filled flag the centre may not
            // take it.
            EXPECT_NE(window.grab().pixelColor(inputRect(window).center()), qcolor(kFill));
            // Filled without an outline: the input itself takes the fill.
            window.show(topLeft(300, TextField({.decoration = {.filled = true, .fillColor = kFill}})));
            // Measured again because show() has replaced the view and the input may sit elsewhere.
            box = inputRect(window);
            EXPECT_EQ(window.grab().pixelColor(box.center()), qcolor(kFill));
          }};
}

// Checks the order from left to right, input, icon, outline, and that the icon stays within the
// input's height. The expected fill between the input and the icon shows that both sit on one
// background.
ParityRow suffixInsideOutline() {
  return {"TextField_suffix_inside_outline", [](ParityWindow& window) {
            window.show(topLeft(300, TextField({.decoration = {.suffixIcon = Icon(Icons::check, {.color = kDarkGreen}),
                                                               .filled = true,
                                                               .fillColor = kFill,
                                                               .enabledBorder = BorderSide{.color = kOutline, .width = 1},
                                                               .borderRadius = BorderRadius::circular(8)},
                                                .readOnly = true,
                                                .initialValue = "9876543210"})));
            // Three rectangles in window coordinates: the whole field with its icon, the native
            // input within it, and the icon.
            const QRect field = window.rectOf(find::byType<EditableText>());
            const QRect input = inputRect(window);
            const QRect icon = window.rectOf(find::byType<Icon>());
            // The outline runs across the whole field, round the input and the icon.
            const QImage image = window.grab();
            // QRect::right() is the last column inside the field, so this pixel is the outline
            // itself, beyond the icon.
            EXPECT_EQ(image.pixelColor(field.right(), input.center().y()), qcolor(kOutline));
            EXPECT_LT(icon.right(), field.right());
            // Equality is allowed, so the icon may start right where the input ends but not
            // earlier.
            EXPECT_GE(icon.left(), input.right());
            EXPECT_GE(icon.top(), input.top());
            EXPECT_LE(icon.bottom(), input.bottom());
            // Soft edges blend the icon's colour with the fill, so the match is loose and only a
            // modest number of pixels is asked for.
            EXPECT_GT(pixelsNear(image, icon, qcolor(kDarkGreen), 40), 10) << "the lock is drawn";
            // Between the input and the icon, the fill.
            EXPECT_EQ(image.pixelColor(icon.left() - 2, input.top() + 4), qcolor(kFill));
          }};
}

ParityRow checkboxActiveColor() {
  return {"Checkbox_active_color", [](ParityWindow& window) {
            // Shows a fresh check box and returns how many pixels within its rectangle come close
            // to the active colour. The same measure then serves all three cases.
            auto box = [&](bool value, std::optional<Color> active) {
              window.show(Center(Checkbox({.value = value, .onChanged = [](bool) {}, .activeColor = active})));
              return pixelsNear(window.grab(), window.rectOf(find::byType<Checkbox>()), qcolor(kDarkGreen), 30);
            };
            EXPECT_GT(box(true, kDarkGreen), 40) << "checked, in its active colour";
            EXPECT_EQ(box(false, kDarkGreen), 0) << "unchecked, an empty box";
            // With no active colour given, none of the test's green may appear, which also shows
            // that the colour of the earlier case has not stuck.
            EXPECT_EQ(box(true, std::nullopt), 0) << "without one, the platform's look";
          }};
}

// The window drawn at `ratio` device pixels per point, as a screen of that ratio would show it.
QImage drawnAt(ParityWindow& window, double ratio) {
  // The image is sized in device pixels: a 400 × 700 window at ratio 1.5 gives 600 × 1050. Setting
  // the ratio on the image lets the window paint in its logical coordinates and be scaled up.
  QImage image((QSizeF(window.controller().size()) * ratio).toSize(), QImage::Format_ARGB32);
  image.setDevicePixelRatio(ratio);
  // A new QImage holds undefined pixels, so it is filled first; the white is also what the rows
  // expect wherever nothing is painted.
  image.fill(Qt::white);
  window.controller().render(&image);
  return image;
}

// Each variant of a picture has its own colour, so the colour on screen tells which file was
// chosen. badge comes in ratios 1, 2 and 3, while logo lacks the third.
ParityRow pictureByRatio() {
  return {"Image_device_pixel_ratio", [](ParityWindow& window) {
            const fs::path dir = scratchDir("ratio");
            writePng(dir / "badge.png", {20, 10}, kRed);
            writePng(dir / "2.0x" / "badge.png", {40, 20}, kDarkGreen);
            writePng(dir / "3.0x" / "badge.png", {60, 30}, kBlue);
            writePng(dir / "logo.png", {20, 10}, kRed);
            writePng(dir / "2.0x" / "logo.png", {40, 20}, kDarkGreen);
            const QString badge = QString::fromStdString((dir / "badge.png").string());
            const QString logo = QString::fromStdString((dir / "logo.png").string());
            struct Case {
              QString path;
              double ratio;
              double expected;
            };
            // An in-between ratio takes the next larger file, so 1.5 gives 2 and 2.5 gives 3.
            // Above the largest file, the largest is used: 4 gives 3 for badge, and 3 gives 2 for
            // logo.
            for (const auto& c : {Case{badge, 1, 1}, Case{badge, 1.5, 2}, Case{badge, 2, 2}, Case{badge, 2.5, 3}, Case{badge, 4, 3},
                                  Case{logo, 3, 2}})
              EXPECT_EQ(pictureForRatio(c.path, c.ratio).second, c.expected) << c.path.toStdString() << " at " << c.ratio;

            // Drawn at its logical 20 × 10 whatever the file chosen, from the file of the screen's ratio.
            window.show(Align({.alignment = Alignments::topLeft,
                               .child = SizedBox({.width = 100,
                                                  .height = 100,
                                                  .child = Image::asset(badge.toStdString(), {.fit = BoxFit::none})})}));
            struct Shown {
              double ratio;
              Color color;
            };
            for (const auto& shown : {Shown{1, kRed}, Shown{2, kDarkGreen}, Shown{3, kBlue}}) {
              const QImage image = drawnAt(window, shown.ratio);
              // Takes logical points and scales them to device pixels, so (41, 50) reads pixel
              // (123, 150) at ratio 3. The 20 × 10 picture is centred in the 100 × 100 box and
              // covers x 40 to 60 and y 45 to 55. So 41 lies just inside, while x 38 and y 57 lie
              // just outside.
              auto at = [&](double x, double y) { return image.pixelColor(QPointF(x * shown.ratio, y * shown.ratio).toPoint()); };
              EXPECT_EQ(at(50, 50), qcolor(shown.color)) << shown.ratio;
              EXPECT_EQ(at(41, 50), qcolor(shown.color)) << shown.ratio;
              EXPECT_EQ(at(38, 50), QColor(Qt::white)) << shown.ratio;
              EXPECT_EQ(at(50, 57), QColor(Qt::white)) << shown.ratio;
            }
          }};
}

// Looks first at the button with and without its underline, then opens the menu and checks its
// colour and its rounded corner.
ParityRow dropdownLook() {
  return {"DropdownButton_menu_look", [](ParityWindow& window) {
            auto dropdown = [](bool underline) {
              return Align({.alignment = Alignments::topLeft,
                            .child = SizedBox({.width = 200,
                                               .child = DropdownButton<std::string>({.value = "a",
                                                                                     .items = {{.value = "a", .child = Text("Alpha")},
                                                                                               {.value = "b", .child = Text("Beta")}},
                                                                                     .onChanged = [](std::string) {},
                                                                                     .underline = underline,
                                                                                     .menuBorderRadius = BorderRadius::circular(12),
                                                                                     .dropdownColor = kFill})})});
            };
            const QColor line(0, 0, 0, 0x61);
            window.show(dropdown(true));
            QRect button = window.rectOf(find::byType<DropdownButton<std::string>>());
            // Samples the button's lowest row, 40 to the left of its centre. For a button filling
            // the 200 wide box, that is around x 59.
            const QColor drawnLine = window.grab().pixelColor(button.center().x() - 40, button.bottom());
            EXPECT_NE(drawnLine, QColor(Qt::white)) << "the underline";
            window.show(dropdown(false));
            // The button is measured again, since leaving out the underline could change its
            // height and thereby its lowest row.
            button = window.rectOf(find::byType<DropdownButton<std::string>>());
            EXPECT_EQ(window.grab().pixelColor(button.center().x() - 40, button.bottom()), QColor(Qt::white)) << "no underline";

            // The menu runs its own loop: it is looked at, and closed, from inside.
            QImage menuImage;
            // Has to be armed before the click, because the click returns only once the menu has
            // closed. For the same reason the references it captures are still alive when it
            // fires. If no menu is open at that moment, the image stays null and the assertion
            // after the click reports it.
            QTimer::singleShot(50, [&] {
              if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                menuImage = menu->grab().toImage();
                menu->close();
              }
            });
            window.click(button.center());
            ASSERT_FALSE(menuImage.isNull());
            // Three pixels above the lower edge, below the last item's text, where only the menu's
            // background should show.
            const QPoint middle(menuImage.width() / 2, menuImage.height() - 3);
            // Compares red, green and blue only, since rgb() leaves the alpha out.
            EXPECT_EQ(menuImage.pixelColor(middle).rgb(), qcolor(kFill).rgb()) << "the menu in its colour";
            // The pixel at (0, 0) lies outside the arc of radius 12, so it should be mostly
            // transparent.
            EXPECT_LT(menuImage.pixelColor(0, 0).alpha(), 128) << "rounded: the corner is left out";
          }};
}

// Unless told to expand, a dropdown is as wide as its widest item and its arrow, whichever item is
// chosen; told to, it takes the width it is offered.
ParityRow dropdownWidth() {
  return {"DropdownButton_width", [](ParityWindow& window) {
            // Shows the dropdown with the given choice and returns the width of its widget, so all
            // variants are measured in the same window.
            auto widthWith = [&](std::string chosen, bool expanded) {
              window.show(Align({.alignment = Alignments::topLeft,
                                 .child = DropdownButton<std::string>({.value = chosen,
                                                                       .items = {{.value = "a", .child = Text("Alpha")},
                                                                                 {.value = "b", .child = Text("A longer option")}},
                                                                       .onChanged = [](std::string) {},
                                                                       .isExpanded = expanded})}));
              return window.rectOf(find::byType<DropdownButton<std::string>>()).width();
            };
            const int shortChosen = widthWith("a", false), longChosen = widthWith("b", false);
            // The longest label is measured alone, in the same window and font, so that the limits
            // below follow the platform's text width and are not fixed numbers.
            window.show(Align({.alignment = Alignments::topLeft, .child = Text("A longer option")}));
            const int longText = window.rectOf(find::byType<Text>()).width();
            EXPECT_EQ(shortChosen, longChosen) << "the width does not follow the choice";
            // Together with the next line this sets a range: for a label 100 wide, the dropdown
            // has to be from 124 up to 163.
            EXPECT_GE(shortChosen, longText + 24) << "the widest item and the arrow fit";
            EXPECT_LT(shortChosen, longText + 64) << "no more than that";
            // Align offers the child the window's whole width, which an expanded dropdown is
            // expected to take.
            EXPECT_EQ(widthWith("a", true), window.controller().rect().width()) << "an expanded one fills the width";
          }};
}

ParityRow assetFromTheBundle() {
  return {"Image_asset_from_the_bundle", [](ParityWindow& window) {
            // The program's own folder is the bundle, wherever the program was started from.
            const std::string name = "assets/parity-" + std::to_string(::getpid()) + "/mark.png";
            const fs::path bundled = fs::path(QCoreApplication::applicationDirPath().toStdString()) / name;
            writePng(bundled, {20, 10}, kDarkGreen);
            const fs::path elsewhere = scratchDir("elsewhere");
            const fs::path started = fs::current_path();
            // Moves to a scratch folder that has no such file, so a lookup relative to the working
            // directory would fail and only the program's own folder can supply it.
            fs::current_path(elsewhere);
            window.show(Align({.alignment = Alignments::topLeft,
                               .child = SizedBox({.width = 20, .height = 10, .child = Image::asset(name)})}));
            // Drawn while the working directory is still elsewhere and the file still exists; the
            // pixel is checked after both have been put back.
            const QImage image = drawnAt(window, 1);
            // The working directory belongs to the whole process, so it is restored before the
            // expectation and later tests find it as it was.
            fs::current_path(started);
            fs::remove_all(bundled.parent_path());
            EXPECT_EQ(image.pixelColor(10, 5), qcolor(kDarkGreen)) << "the bundled picture, not the missing-file box";
          }};
}

std::vector<ParityRow> formRows() {
  return {fieldFill(), suffixInsideOutline(), checkboxActiveColor(), pictureByRatio(), dropdownLook(), dropdownWidth(), assetFromTheBundle()};
}

}  // namespace

// Registers each row with both parity tests, under names such as
// Form/Parity.DrawsAsSpecified/TextField_fill. None of these rows sets an input function, so their
// Reacts runs are reported as skipped.
INSTANTIATE_TEST_SUITE_P(Form, Parity, ::testing::ValuesIn(formRows()), parityRowName);

}  // namespace engine::parity
