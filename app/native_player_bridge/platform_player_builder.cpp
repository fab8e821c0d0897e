/*
 * Packs the native view's start values into a map, with flag and delay as text. Absent values
 * differ by key: a missing title becomes empty text, a missing watermark leaves its key out, and a
 * missing referer keeps its key with an empty value.
 */
#include "app/native_player_bridge/platform_player_builder.h"

namespace app {

engine::EncodableMap PlatformPlayerBuilder::buildCreationParams(bool isDownloaded, const std::optional<std::string>& referer,
                                                                const std::optional<std::string>& title,
                                                                const std::string& videoUrl,
                                                                const std::optional<std::string>& watermark) {
  engine::EncodableMap params;
  params.set("videoUrl", videoUrl);
  params.set("isDownloaded", isDownloaded ? "1" : "0");
  params.set("title", title.value_or(""));
  if (watermark) params.set("watermark", *watermark);
  params.set("delay", "2.5");
  // An absent referer travels as an absent value: the view then keeps its empty one.
  params.set("referer", referer ? engine::EncodableValue(*referer) : engine::EncodableValue());
  return params;
}

}  // namespace app
