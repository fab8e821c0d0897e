#pragma once

#include <string>

#include "engine/views/build_context.h"
#include "engine/views/geometry.h"
#include "engine/views/inherited_view.h"
#include "engine/views/text_style.h"

namespace engine {

enum class Brightness { light, dark };

struct ColorScheme {
  Color primary = 0xFF2196F3;
  Color onPrimary = Colors::white;
  Color secondary = 0xFF03DAC6;
  Color onSecondary = Colors::black;
  Color surface = Colors::white;
  Color onSurface = Colors::black;
  Color background = Colors::white;
  Color error = 0xFFB00020;
  bool operator==(const ColorScheme&) const = default;
};

struct TextTheme {
  TextStyle headlineLarge{.fontSize = 32};
  TextStyle headlineMedium{.fontSize = 28};
  TextStyle titleLarge{.fontSize = 22};
  TextStyle titleMedium{.fontSize = 16, .fontWeight = FontWeight::w500};
  TextStyle bodyLarge{.fontSize = 16};
  TextStyle bodyMedium{.fontSize = 14};
  TextStyle bodySmall{.fontSize = 12};
  TextStyle labelLarge{.fontSize = 14, .fontWeight = FontWeight::w500};
  bool operator==(const TextTheme&) const = default;
};

struct ThemeData {
  Brightness brightness = Brightness::light;
  ColorScheme colorScheme{};
  Color primaryColor = 0xFF2196F3;
  Color scaffoldBackgroundColor = Colors::white;
  Color cardColor = Colors::white;
  Color dividerColor = 0x1F000000;
  Color appBarBackgroundColor = 0xFF2196F3;
  Color appBarForegroundColor = Colors::white;
  std::string fontFamily{};
  TextTheme textTheme{};
  bool operator==(const ThemeData&) const = default;
};

// The app's colours and text styles for everything below it.
class Theme final : public InheritedData<ThemeData> {
 public:
  Theme(ThemeData data, ViewRef child) : InheritedData(std::move(data), std::move(child)) {}
  // The nearest theme, or the default one when none is above.
  static const ThemeData& of(BuildContext& context);
};

enum class Orientation { portrait, landscape };

struct MediaQueryData {
  Size size{400, 800};
  double devicePixelRatio = 1.0;
  double textScaleFactor = 1.0;
  EdgeInsets padding{};   // parts of the window covered by system UI
  EdgeInsets viewInsets{};  // parts covered by an on-screen keyboard

  Orientation orientation() const { return size.width > size.height ? Orientation::landscape : Orientation::portrait; }
  bool operator==(const MediaQueryData&) const = default;
};

// The window: its logical size, pixel ratio and text scale. The backend (or the tester) puts
// one at the root; the app may override parts (a text scale for tablets) below it.
class MediaQuery final : public InheritedData<MediaQueryData> {
 public:
  MediaQuery(MediaQueryData data, ViewRef child) : InheritedData(std::move(data), std::move(child)) {}
  // Throws when no media query is above `context`.
  static const MediaQueryData& of(BuildContext& context);
  static const MediaQueryData* maybeOf(BuildContext& context) { return context.dependOn<MediaQueryData>(); }
};

struct DefaultTextStyleData {
  TextStyle style{};
  bool operator==(const DefaultTextStyleData&) const = default;
};

// The text style Text starts from below this point.
class DefaultTextStyle final : public InheritedData<DefaultTextStyleData> {
 public:
  DefaultTextStyle(TextStyle style, ViewRef child) : InheritedData({std::move(style)}, std::move(child)) {}
  static TextStyle of(BuildContext& context);
};

}  // namespace engine
