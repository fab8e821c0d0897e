/*
 * Packs a media source into the map of kind, uri and headers that the player controller sends with
 * its `setSource` call.
 */
#include "engine/media/media_source.h"

namespace engine::media {

EncodableValue MediaSource::encode() const {
  const char* kind = type == DataSourceType::network ? "network" : type == DataSourceType::file ? "file" : "asset";
  EncodableMap headers;
  for (const auto& [name, value] : httpHeaders) headers.set(name, value);
  return EncodableMap{{"kind", kind}, {"uri", uri}, {"headers", std::move(headers)}};
}

}  // namespace engine::media
