/*
 * Checks how the registry turns a view type name, an id and encoded creation parameters into a
 * native view. create looks up the factory for the type, decodes the parameters with the codec
 * that factory names, and passes id and decoded value to the factory. The test factory returns a
 * view that simply keeps what it was given, so each test can read back what arrived.
 */
#include "engine/codec/platform_view_registry.h"

#include <gtest/gtest.h>

#include "engine/codec/standard_message_codec.h"
#include "tests/engine/codec/bytes.h"

namespace engine {
namespace {

using codec_test::bytesOf;

struct RecordedView : NativePlatformView {
  RecordedView(std::int64_t id, EncodableValue args) : id(id), args(std::move(args)) {}
  std::int64_t id;
  EncodableValue args;
};

class RecordingFactory : public PlatformViewFactory {
 public:
  explicit RecordingFactory(std::string tag = {}) : tag(std::move(tag)) {}
  std::unique_ptr<NativePlatformView> create(std::int64_t viewId, const EncodableValue& args) override {
    return std::make_unique<RecordedView>(viewId, args);
  }
  std::string tag;
};

// The cast is to a reference, so a view of another type throws std::bad_cast instead of giving a
// null pointer.
const RecordedView& asRecorded(const std::unique_ptr<NativePlatformView>& view) {
  return dynamic_cast<const RecordedView&>(*view);
}

TEST(PlatformViewRegistryTest, CreatesViewsFromDecodedCreationParameters) {
  PlatformViewRegistry registry;
  ASSERT_TRUE(registry.registerViewFactory("KSPLayerView", std::make_unique<RecordingFactory>()));

  EncodableMap params{{"videoUrl", "https://cdn.example.test/v/1.m3u8"}, {"isDownloaded", "0"},
                      {"title", "Lecture 1"}, {"delay", "2.5"}, {"referer", "https://example.test"}};
  auto view = registry.create("KSPLayerView", 7, StandardMessageCodec::instance().encodeMessage(params));
  EXPECT_EQ(asRecorded(view).id, 7);
  EXPECT_EQ(asRecorded(view).args, EncodableValue(params));

  // No parameter bytes at all decode to a null value, so the factory still gets a valid argument.
  auto bare = registry.create("KSPLayerView", 8, {});
  EXPECT_TRUE(asRecorded(bare).args.isNull());
}

TEST(PlatformViewRegistryTest, OneFactoryPerTypeAndClearFailures) {
  PlatformViewRegistry registry;
  EXPECT_TRUE(registry.registerViewFactory("KSPLayerView", std::make_unique<RecordingFactory>("plug-in")));
  // The first registration stays: the second returns false, and the tag read back below is still
  // "plug-in".
  EXPECT_FALSE(registry.registerViewFactory("KSPLayerView", std::make_unique<RecordingFactory>("app")));
  EXPECT_EQ(dynamic_cast<RecordingFactory*>(registry.find("KSPLayerView"))->tag, "plug-in");
  EXPECT_EQ(registry.find("WebView"), nullptr);

  EXPECT_THROW(registry.create("WebView", 1, {}), PlatformViewError);
  // A map that claims five entries with nothing after the count. The codec's error passes through
  // create to the caller.
  EXPECT_THROW(registry.create("KSPLayerView", 1, bytesOf({13, 5})), CodecError);
  // A null factory is a mistake by the caller, so it throws, unlike a repeated name, which returns
  // false.
  EXPECT_THROW(registry.registerViewFactory("Other", nullptr), std::invalid_argument);
}

TEST(PlatformViewRegistryTest, UsesTheFactorysOwnArgumentCodec) {
  // Decodes to the length of the message, a result the standard codec would not give for these
  // bytes, so the test can tell which codec was used.
  struct FixedCodec : MessageCodec {
    std::vector<std::uint8_t> encodeMessage(const EncodableValue&) const override { return {}; }
    EncodableValue decodeMessage(std::span<const std::uint8_t> message) const override {
      return static_cast<std::int64_t>(message.size());
    }
  };
  struct CustomFactory : RecordingFactory {
    const MessageCodec& createArgsCodec() const override { return codec; }
    // A member of the factory, so the reference returned by createArgsCodec is good for as long as
    // the factory lives.
    FixedCodec codec;
  };
  PlatformViewRegistry registry;
  registry.registerViewFactory("Custom", std::make_unique<CustomFactory>());
  auto view = registry.create("Custom", 1, bytesOf({0xff, 0xff, 0xff}));
  // The codec returned an int64 and this is an int32; integers compare equal across widths.
  EXPECT_EQ(asRecorded(view).args, EncodableValue(3));
}

}  // namespace
}  // namespace engine
