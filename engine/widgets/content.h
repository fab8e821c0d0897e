#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/views/text_style.h"
#include "engine/widgets/decoration.h"
#include "engine/widgets/primitive_of.h"

namespace engine {

struct TextOptions {
  Key key{};
  std::optional<TextStyle> style{};
  std::optional<int> maxLines{};
  std::optional<TextOverflow> overflow{};
  std::optional<TextAlign> textAlign{};
  bool softWrap = true;
  std::optional<double> textScaleFactor{};
  // Shrinks the font down to this size before giving up on fitting (auto-sized text).
  std::optional<double> minFontSize{};
};

// A run of text in one style. The style merges over the DefaultTextStyle above it.
class Text final : public PrimitiveOf<TextOptions> {
 public:
  explicit Text(std::string data, TextOptions options = {}) : PrimitiveOf(std::move(options)), data(std::move(data)) {}
  std::string data;
  void debugProperties(DebugProperties& out) const override { out.emplace_back("data", data); }
};

// A tree of styled text; a span may be tappable (links).
struct TextSpan {
  std::string text{};
  std::optional<TextStyle> style{};
  std::vector<TextSpan> children{};
  std::function<void()> onTap{};

  // All text of the span and its children, in order.
  std::string plainText() const;
};

struct RichTextOptions {
  Key key{};
  std::optional<int> maxLines{};
  std::optional<TextOverflow> overflow{};
  std::optional<TextAlign> textAlign{};
};
class RichText final : public PrimitiveOf<RichTextOptions> {
 public:
  explicit RichText(TextSpan text, RichTextOptions options = {}) : PrimitiveOf(std::move(options)), text(std::move(text)) {}
  TextSpan text;
  void debugProperties(DebugProperties& out) const override { out.emplace_back("text", text.plainText()); }
};

// A glyph of an icon font, by code point ("MaterialIcons").
struct IconData {
  std::uint32_t codePoint = 0;
  std::string fontFamily = "MaterialIcons";
  std::string name{};  // for dumps and finders
  bool operator==(const IconData& other) const { return codePoint == other.codePoint && fontFamily == other.fontFamily; }
};

namespace Icons {
inline const IconData add{0xe047, "MaterialIcons", "add"};
inline const IconData remove{0xe516, "MaterialIcons", "remove"};
inline const IconData arrowBack{0xe092, "MaterialIcons", "arrow_back"};
inline const IconData close{0xe16a, "MaterialIcons", "close"};
inline const IconData menu{0xe3dc, "MaterialIcons", "menu"};
inline const IconData search{0xe567, "MaterialIcons", "search"};
inline const IconData visibility{0xe6bd, "MaterialIcons", "visibility"};
inline const IconData visibilityOff{0xe6be, "MaterialIcons", "visibility_off"};
inline const IconData check{0xe156, "MaterialIcons", "check"};
inline const IconData error{0xe237, "MaterialIcons", "error"};
inline const IconData home{0xe318, "MaterialIcons", "home"};
inline const IconData notifications{0xe44f, "MaterialIcons", "notifications"};
inline const IconData person{0xe491, "MaterialIcons", "person"};
inline const IconData settings{0xe57f, "MaterialIcons", "settings"};
inline const IconData playArrow{0xe4cb, "MaterialIcons", "play_arrow"};
inline const IconData pause{0xe47c, "MaterialIcons", "pause"};
inline const IconData download{0xe1c4, "MaterialIcons", "download"};
inline const IconData share{0xe593, "MaterialIcons", "share"};
}  // namespace Icons

struct IconOptions {
  Key key{};
  std::optional<double> size{};
  std::optional<Color> color{};
  std::string semanticLabel{};
};
class Icon final : public PrimitiveOf<IconOptions> {
 public:
  explicit Icon(IconData icon, IconOptions options = {}) : PrimitiveOf(std::move(options)), icon(std::move(icon)) {}
  IconData icon;
  void debugProperties(DebugProperties& out) const override { out.emplace_back("icon", icon.name); }
};

enum class ImageSource { network, asset, file };

struct ImageOptions {
  Key key{};
  std::optional<double> width{}, height{};
  BoxFit fit = BoxFit::contain;
  // Where the fitted picture sits in its box.
  Alignment alignment = Alignments::center;
  std::optional<Color> color{};  // tint: the picture's shape in this colour
  ViewRef placeholder{};         // while loading
  ViewRef errorView{};           // when loading failed
  std::vector<std::pair<std::string, std::string>> headers{};
  // Decoded images larger than this are scaled down before they enter the cache.
  std::optional<int> cacheWidth{}, cacheHeight{};
  std::function<void()> onLoaded{};
};

// A picture from the network (cached), from the app's assets or from a file.
class Image final : public PrimitiveOf<ImageOptions> {
 public:
  Image(ImageSource source, std::string location, ImageOptions options = {})
      : PrimitiveOf(std::move(options)), source(source), location(std::move(location)) {}
  static Image network(std::string url, ImageOptions options = {}) { return Image(ImageSource::network, std::move(url), std::move(options)); }
  static Image asset(std::string path, ImageOptions options = {}) { return Image(ImageSource::asset, std::move(path), std::move(options)); }
  static Image file(std::string path, ImageOptions options = {}) { return Image(ImageSource::file, std::move(path), std::move(options)); }

  ImageSource source;
  std::string location;

  // The placeholder and error views are not on screen until the backend says so.
  Views childSlots() const override { return {placeholder, errorView}; }
  bool showsChild(std::size_t) const override { return false; }
  void debugProperties(DebugProperties& out) const override { out.emplace_back("location", location); }
};

struct DividerOptions {
  Key key{};
  double height = 16;
  double thickness = 1;
  std::optional<Color> color{};
  double indent = 0;
  double endIndent = 0;
};
class Divider final : public PrimitiveOf<DividerOptions> { using PrimitiveOf::PrimitiveOf; };

struct ProgressOptions {
  Key key{};
  std::optional<double> value{};  // none: indeterminate
  std::optional<Color> color{};
  std::optional<Color> backgroundColor{};
  double strokeWidth = 4;
};
class CircularProgressIndicator final : public PrimitiveOf<ProgressOptions> { using PrimitiveOf::PrimitiveOf; };
class LinearProgressIndicator final : public PrimitiveOf<ProgressOptions> { using PrimitiveOf::PrimitiveOf; };

struct CardOptions {
  Key key{};
  std::optional<Color> color{};
  double elevation = 1;
  EdgeInsets margin = EdgeInsets::all(4);
  std::optional<BorderRadius> borderRadius{};
  ViewRef child{};
};
class Card final : public SingleChildOf<CardOptions> { using SingleChildOf::SingleChildOf; };

}  // namespace engine
